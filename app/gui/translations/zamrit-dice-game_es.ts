<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>zamrit</name>
    <message>
        <source>Bar </source>
        <translation>Comp. </translation>
    </message>
    <message>
        <source>The number under the bar&apos;s number is the sum of two dices.</source>
        <translation>El número bajo cada compás es la suma de dos dados.</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Tirar</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Loading instruments…</source>
        <translation>Cargando instrumentos…</translation>
    </message>
    <message>
        <source>ZamritDiceGame のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;Acerca de ZamritDiceGame…</translation>
    </message>
    <message>
        <source>ZamritDiceGameのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>Acerca de ZamritDiceGame</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Music: </source>
        <translation>Música: </translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>Danza</translation>
    </message>
    <message>
        <source>Minuet / Trio</source>
        <translation>Minueto / Trío</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Ends the game</source>
        <translation>Termina el juego</translation>
    </message>
    <message>
        <source>Shows the version of the game and the music in use</source>
        <translation>Muestra la versión del juego y la música en uso</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Tirar</translation>
    </message>
    <message>
        <source>Throws the dice for every bar again</source>
        <translation>Vuelve a tirar los dados para cada compás</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>Plays the piece the dice threw</source>
        <translation>Reproduce la pieza que han dado los dados</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Stops the music at once</source>
        <translation>Detiene la música al instante</translation>
    </message>
    <message>
        <source>Save as &amp;MIDI…</source>
        <translation>Guardar como &amp;MIDI…</translation>
    </message>
    <message>
        <source>Writes the piece as a Standard MIDI File</source>
        <translation>Guarda la pieza como archivo MIDI estándar</translation>
    </message>
    <message>
        <source>Save as &amp;WAV…</source>
        <translation>Guardar como &amp;WAV…</translation>
    </message>
    <message>
        <source>Renders the piece with the built-in synthesizer into a WAV file</source>
        <translation>Genera un archivo WAV de la pieza con el sintetizador integrado</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Score</source>
        <translation>&amp;Partitura</translation>
    </message>
    <message>
        <source>Shows the piece as sheet music beside the game</source>
        <translation>Muestra la partitura de la pieza junto al juego</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Opens the game&apos;s help</source>
        <translation>Abre la ayuda del juego</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>Sa&amp;lida</translation>
    </message>
    <message>
        <source>Chooses the MIDI output and the instruments</source>
        <translation>Elige la salida MIDI y los instrumentos</translation>
    </message>
    <message>
        <source>M&amp;usic</source>
        <translation>Mú&amp;sica</translation>
    </message>
    <message>
        <source>Chooses the set of music the pieces are composed from</source>
        <translation>Elige la colección de música con la que se componen las piezas</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Juego</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Chosen by %1=%2</source>
        <translation>Elegido por %1=%2</translation>
    </message>
    <message>
        <source>No set of music found</source>
        <translation>No se encontró ninguna colección de música</translation>
    </message>
    <message>
        <source>Chosen by ZAMRIT_MIDI_OUT=%1</source>
        <translation>Elegida por ZAMRIT_MIDI_OUT=%1</translation>
    </message>
    <message>
        <source>&amp;Built-in synthesizer</source>
        <translation>Sintetizador &amp;integrado</translation>
    </message>
    <message>
        <source>JACK: the game&apos;s own port, unconnected</source>
        <translation>JACK: puerto propio del juego, sin conectar</translation>
    </message>
    <message>
        <source>Instruments chosen by %1=%2</source>
        <translation>Instrumentos elegidos por %1=%2</translation>
    </message>
    <message>
        <source>No SoundFont installed (fluid-soundfont-gm has one)</source>
        <translation>No hay ninguna SoundFont instalada (fluid-soundfont-gm incluye una)</translation>
    </message>
    <message>
        <source>Instruments: </source>
        <translation>Instrumentos: </translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi)</source>
        <translation>Archivos MIDI estándar (*.mid *.midi)</translation>
    </message>
    <message>
        <source>WAV audio files (*.wav)</source>
        <translation>Archivos de audio WAV (*.wav)</translation>
    </message>
    <message>
        <source>Rendering the piece into %1…</source>
        <translation>Generando la pieza en %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimir…</translation>
    </message>
    <message>
        <source>Save score as PDF…</source>
        <translation>Guardar partitura como PDF…</translation>
    </message>
    <message>
        <source>Save score as MusicXML…</source>
        <translation>Guardar partitura como MusicXML…</translation>
    </message>
    <message>
        <source>Save score as PDF</source>
        <translation>Guardar partitura como PDF</translation>
    </message>
    <message>
        <source>Save score as MusicXML</source>
        <translation>Guardar partitura como MusicXML</translation>
    </message>
    <message>
        <source>No piece yet.</source>
        <translation>Todavía no hay ninguna pieza.</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Partitura</translation>
    </message>
    <message>
        <source>Score — </source>
        <translation>Partitura — </translation>
    </message>
    <message>
        <source> to see the score here. Saving it as MusicXML works without it.</source>
        <translation>. Hace falta para ver aquí la partitura; guardarla como MusicXML funciona sin él.</translation>
    </message>
    <message>
        <source>Engraving…</source>
        <translation>Grabando la partitura…</translation>
    </message>
    <message>
        <source>LilyPond could not engrave the score.
</source>
        <translation>LilyPond no pudo grabar la partitura.
</translation>
    </message>
    <message>
        <source>Playing bar %1</source>
        <translation>Sonando el compás %1</translation>
    </message>
    <message>
        <source>Can not write the file </source>
        <translation>No se puede escribir el archivo </translation>
    </message>
    <message>
        <source>: there is no score yet</source>
        <translation>: todavía no hay partitura</translation>
    </message>
    <message>
        <source>There is no engraved score to print yet.</source>
        <translation>Todavía no hay ninguna partitura grabada para imprimir.</translation>
    </message>
    <message>
        <source>%1 report lines; the first %2:

%3

...and %4 more (Show Details... lists them all).</source>
        <translation>%1 mensajes; los %2 primeros:

%3

…y %4 más (Mostrar detalles… los muestra todos).</translation>
    </message>
    <message>
        <source> Help</source>
        <translation> – Ayuda</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Atrás</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>A&amp;delante</translation>
    </message>
    <message>
        <source>The MIDI file %1 could not be written: %2</source>
        <translation>No se pudo escribir el archivo MIDI %1: %2</translation>
    </message>
    <message>
        <source>The WAV file %1 could not be written: %2</source>
        <translation>No se pudo escribir el archivo WAV %1: %2</translation>
    </message>
    <message>
        <source>構成上、再生されないボイスがあります。</source>
        <translation>Por la configuración, algunas voces no se reproducen.</translation>
    </message>
    <message>
        <source>MFiトラックで内部エラーが発生しました。</source>
        <translation>Se produjo un error interno en la pista MFi.</translation>
    </message>
    <message>
        <source>音域が範囲内にありません。範囲内に調整しました。</source>
        <translation>La tesitura estaba fuera del rango; se ha ajustado.</translation>
    </message>
    <message>
        <source>この機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>Este aparato no admite pitch bend; se han desactivado algunos datos.</translation>
    </message>
    <message>
        <source>16ボイスの機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>Los aparatos de 16 voces no admiten pitch bend; se han desactivado algunos datos.</translation>
    </message>
    <message>
        <source>拍子記号の位置が異常です。</source>
        <translation>La indicación de compás está en una posición incorrecta.</translation>
    </message>
    <message>
        <source>Bar %1, sum %2</source>
        <translation>Compás %1, suma %2</translation>
    </message>
    <message>
        <source>Bar %1, not thrown</source>
        <translation>Compás %1, sin tirar</translation>
    </message>
    <message>
        <source>Bar %1, playing</source>
        <translation>Compás %1, sonando</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forma</translation>
    </message>
    <message>
        <source>Chooses the form of the piece; a new form throws the dice again</source>
        <translation>Elige la forma de la pieza; una forma nueva vuelve a tirar los dados</translation>
    </message>
    <message>
        <source>Explains the numbers under the bars</source>
        <translation>Explica los números bajo los compases</translation>
    </message>
    <message>
        <source>The 32 bars of the piece with the dice sums thrown for them</source>
        <translation>Los 32 compases de la pieza con la suma de los dados de cada uno</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barra de menús</translation>
    </message>
    <message>
        <source>Window menu</source>
        <translation>Menú de la ventana</translation>
    </message>
    <message>
        <source>Score commands</source>
        <translation>Órdenes de la partitura</translation>
    </message>
    <message>
        <source>More score commands</source>
        <translation>Más órdenes de la partitura</translation>
    </message>
    <message>
        <source>What the score shows and the bar being heard</source>
        <translation>Lo que muestra la partitura y el compás que suena</translation>
    </message>
    <message>
        <source>Shows the score larger</source>
        <translation>Muestra la partitura más grande</translation>
    </message>
    <message>
        <source>Shows the score smaller</source>
        <translation>Muestra la partitura más pequeña</translation>
    </message>
    <message>
        <source>Prints the score</source>
        <translation>Imprime la partitura</translation>
    </message>
    <message>
        <source>Writes the score as a PDF file</source>
        <translation>Guarda la partitura como archivo PDF</translation>
    </message>
    <message>
        <source>Writes the score as a MusicXML file</source>
        <translation>Guarda la partitura como archivo MusicXML</translation>
    </message>
    <message>
        <source>Game icon</source>
        <translation>Icono del juego</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Página de ayuda</translation>
    </message>
    <message>
        <source>Goes back to the page shown before</source>
        <translation>Vuelve a la página mostrada antes</translation>
    </message>
    <message>
        <source>Goes forward to the next page again</source>
        <translation>Avanza de nuevo a la página siguiente</translation>
    </message>
    <message>
        <source>Closes the help</source>
        <translation>Cierra la ayuda</translation>
    </message>
    <message>
        <source>the game&apos;s settings</source>
        <translation>los ajustes del juego</translation>
    </message>
    <message>
        <source>The set of music &quot;%1&quot; chosen in %2 was not found: the first set found is played.</source>
        <translation>No se encontró el conjunto de música «%1» elegido en %2: suena el primero que se encuentre.</translation>
    </message>
    <message>
        <source>The saved output &quot;%1&quot; in %2 is not one the Output menu chooses (synth, alsa:PORT or jack:PORT): it is ignored.</source>
        <translation>La salida guardada «%1» en %2 no es una de las que elige el menú Salida (synth, alsa:PORT o jack:PORT): se ignora.</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 no longer exists: it is ignored, and the best one installed is played.</source>
        <translation>El SoundFont guardado «%1» en %2 ya no existe: se ignora y suena el mejor de los instalados.</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 is not a SoundFont file (.sf2 or .sf3): it is ignored, and the best one installed is played.</source>
        <translation>El SoundFont guardado «%1» en %2 no es un archivo SoundFont (.sf2 o .sf3): se ignora y suena el mejor de los instalados.</translation>
    </message>
</context>
</TS>
