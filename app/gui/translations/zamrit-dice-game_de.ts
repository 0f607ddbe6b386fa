<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>zamrit</name>
    <message>
        <source>Bar </source>
        <translation>Takt </translation>
    </message>
    <message>
        <source>The number under the bar&apos;s number is the sum of two dices.</source>
        <translation>Die Zahl unter der Taktnummer ist die Augensumme zweier Würfel.</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Würfeln</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Loading instruments…</source>
        <translation>Instrumente werden geladen…</translation>
    </message>
    <message>
        <source>ZamritDiceGame のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;Über ZamritDiceGame…</translation>
    </message>
    <message>
        <source>ZamritDiceGameのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>Über ZamritDiceGame</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Music: </source>
        <translation>Musik: </translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>Tanz</translation>
    </message>
    <message>
        <source>Minuet / Trio</source>
        <translation>Menuett / Trio</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Ends the game</source>
        <translation>Beendet das Spiel</translation>
    </message>
    <message>
        <source>Shows the version of the game and the music in use</source>
        <translation>Zeigt die Version des Spiels und die verwendete Musik</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Würfeln</translation>
    </message>
    <message>
        <source>Throws the dice for every bar again</source>
        <translation>Würfelt für jeden Takt neu</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Plays the piece the dice threw</source>
        <translation>Spielt das erwürfelte Stück ab</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;toppen</translation>
    </message>
    <message>
        <source>Stops the music at once</source>
        <translation>Hält die Musik sofort an</translation>
    </message>
    <message>
        <source>Save as &amp;MIDI…</source>
        <translation>Als &amp;MIDI speichern…</translation>
    </message>
    <message>
        <source>Writes the piece as a Standard MIDI File</source>
        <translation>Speichert das Stück als Standard-MIDI-Datei</translation>
    </message>
    <message>
        <source>Save as &amp;WAV…</source>
        <translation>Als WA&amp;V speichern…</translation>
    </message>
    <message>
        <source>Renders the piece with the built-in synthesizer into a WAV file</source>
        <translation>Erzeugt mit dem eingebauten Synthesizer eine WAV-Datei des Stücks</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Score</source>
        <translation>&amp;Noten</translation>
    </message>
    <message>
        <source>Shows the piece as sheet music beside the game</source>
        <translation>Zeigt das Stück als Noten neben dem Spiel</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Opens the game&apos;s help</source>
        <translation>Öffnet die Hilfe zum Spiel</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>&amp;Ausgabe</translation>
    </message>
    <message>
        <source>Chooses the MIDI output and the instruments</source>
        <translation>Wählt die MIDI-Ausgabe und die Instrumente</translation>
    </message>
    <message>
        <source>M&amp;usic</source>
        <translation>M&amp;usik</translation>
    </message>
    <message>
        <source>Chooses the set of music the pieces are composed from</source>
        <translation>Wählt die Musiksammlung, aus der die Stücke entstehen</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Ans&amp;icht</translation>
    </message>
    <message>
        <source>Chosen by %1=%2</source>
        <translation>Gewählt durch %1=%2</translation>
    </message>
    <message>
        <source>No set of music found</source>
        <translation>Keine Musiksammlung gefunden</translation>
    </message>
    <message>
        <source>Chosen by ZAMRIT_MIDI_OUT=%1</source>
        <translation>Gewählt durch ZAMRIT_MIDI_OUT=%1</translation>
    </message>
    <message>
        <source>&amp;Built-in synthesizer</source>
        <translation>&amp;Eingebauter Synthesizer</translation>
    </message>
    <message>
        <source>JACK: the game&apos;s own port, unconnected</source>
        <translation>JACK: eigener Port des Spiels, nicht verbunden</translation>
    </message>
    <message>
        <source>Instruments chosen by %1=%2</source>
        <translation>Instrumente gewählt durch %1=%2</translation>
    </message>
    <message>
        <source>No SoundFont installed (fluid-soundfont-gm has one)</source>
        <translation>Kein SoundFont installiert (fluid-soundfont-gm enthält einen)</translation>
    </message>
    <message>
        <source>Instruments: </source>
        <translation>Instrumente: </translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi)</source>
        <translation>Standard-MIDI-Dateien (*.mid *.midi)</translation>
    </message>
    <message>
        <source>WAV audio files (*.wav)</source>
        <translation>WAV-Audiodateien (*.wav)</translation>
    </message>
    <message>
        <source>Rendering the piece into %1…</source>
        <translation>Das Stück wird in %1 geschrieben…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Drucken…</translation>
    </message>
    <message>
        <source>Save score as PDF…</source>
        <translation>Noten als PDF speichern…</translation>
    </message>
    <message>
        <source>Save score as MusicXML…</source>
        <translation>Noten als MusicXML speichern…</translation>
    </message>
    <message>
        <source>Save score as PDF</source>
        <translation>Noten als PDF speichern</translation>
    </message>
    <message>
        <source>Save score as MusicXML</source>
        <translation>Noten als MusicXML speichern</translation>
    </message>
    <message>
        <source>No piece yet.</source>
        <translation>Noch kein Stück.</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Noten</translation>
    </message>
    <message>
        <source>Score — </source>
        <translation>Noten — </translation>
    </message>
    <message>
        <source> to see the score here. Saving it as MusicXML works without it.</source>
        <translation>. Es wird gebraucht, um die Noten hier zu zeigen; als MusicXML speichern geht auch ohne.</translation>
    </message>
    <message>
        <source>Engraving…</source>
        <translation>Notensatz läuft…</translation>
    </message>
    <message>
        <source>LilyPond could not engrave the score.
</source>
        <translation>LilyPond konnte die Noten nicht setzen.
</translation>
    </message>
    <message>
        <source>Playing bar %1</source>
        <translation>Spielt Takt %1</translation>
    </message>
    <message>
        <source>Can not write the file </source>
        <translation>Die Datei kann nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>: there is no score yet</source>
        <translation> – es gibt noch keine Noten</translation>
    </message>
    <message>
        <source>There is no engraved score to print yet.</source>
        <translation>Es gibt noch keine gesetzten Noten zum Drucken.</translation>
    </message>
    <message>
        <source>%1 report lines; the first %2:

%3

...and %4 more (Show Details... lists them all).</source>
        <translation>%1 Meldungen; die ersten %2:

%3

…und %4 weitere (Details anzeigen… listet alle auf).</translation>
    </message>
    <message>
        <source> Help</source>
        <translation> – Hilfe</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>The MIDI file %1 could not be written: %2</source>
        <translation>Die MIDI-Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The WAV file %1 could not be written: %2</source>
        <translation>Die WAV-Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>構成上、再生されないボイスがあります。</source>
        <translation>Wegen der Besetzung werden einige Stimmen nicht gespielt.</translation>
    </message>
    <message>
        <source>MFiトラックで内部エラーが発生しました。</source>
        <translation>In der MFi-Spur ist ein interner Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>音域が範囲内にありません。範囲内に調整しました。</source>
        <translation>Der Tonumfang lag außerhalb des Bereichs und wurde angepasst.</translation>
    </message>
    <message>
        <source>この機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>Dieses Gerät kennt kein Pitch Bend; einige Daten wurden deshalb deaktiviert.</translation>
    </message>
    <message>
        <source>16ボイスの機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>Geräte mit 16 Stimmen kennen kein Pitch Bend; einige Daten wurden deshalb deaktiviert.</translation>
    </message>
    <message>
        <source>拍子記号の位置が異常です。</source>
        <translation>Die Taktangabe steht an einer falschen Stelle.</translation>
    </message>
    <message>
        <source>Bar %1, sum %2</source>
        <translation>Takt %1, Summe %2</translation>
    </message>
    <message>
        <source>Bar %1, not thrown</source>
        <translation>Takt %1, nicht gewürfelt</translation>
    </message>
    <message>
        <source>Bar %1, playing</source>
        <translation>Takt %1, erklingt</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Chooses the form of the piece; a new form throws the dice again</source>
        <translation>Wählt die Form des Stücks; eine neue Form würfelt neu</translation>
    </message>
    <message>
        <source>Explains the numbers under the bars</source>
        <translation>Erklärt die Zahlen unter den Takten</translation>
    </message>
    <message>
        <source>The 32 bars of the piece with the dice sums thrown for them</source>
        <translation>Die 32 Takte des Stücks mit ihren gewürfelten Augensummen</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Window menu</source>
        <translation>Fenstermenü</translation>
    </message>
    <message>
        <source>Score commands</source>
        <translation>Befehle der Partitur</translation>
    </message>
    <message>
        <source>More score commands</source>
        <translation>Weitere Befehle der Partitur</translation>
    </message>
    <message>
        <source>What the score shows and the bar being heard</source>
        <translation>Was die Partitur zeigt und welcher Takt erklingt</translation>
    </message>
    <message>
        <source>Shows the score larger</source>
        <translation>Zeigt die Partitur größer</translation>
    </message>
    <message>
        <source>Shows the score smaller</source>
        <translation>Zeigt die Partitur kleiner</translation>
    </message>
    <message>
        <source>Prints the score</source>
        <translation>Druckt die Partitur</translation>
    </message>
    <message>
        <source>Writes the score as a PDF file</source>
        <translation>Speichert die Partitur als PDF-Datei</translation>
    </message>
    <message>
        <source>Writes the score as a MusicXML file</source>
        <translation>Speichert die Partitur als MusicXML-Datei</translation>
    </message>
    <message>
        <source>Game icon</source>
        <translation>Symbol des Spiels</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>Goes back to the page shown before</source>
        <translation>Geht zur vorher gezeigten Seite zurück</translation>
    </message>
    <message>
        <source>Goes forward to the next page again</source>
        <translation>Geht wieder zur nächsten Seite vor</translation>
    </message>
    <message>
        <source>Closes the help</source>
        <translation>Schließt die Hilfe</translation>
    </message>
    <message>
        <source>the game&apos;s settings</source>
        <translation>den Einstellungen des Spiels</translation>
    </message>
    <message>
        <source>The set of music &quot;%1&quot; chosen in %2 was not found: the first set found is played.</source>
        <translation>Die in %2 gewählte Musiksammlung „%1“ wurde nicht gefunden: Die erste gefundene erklingt.</translation>
    </message>
    <message>
        <source>The saved output &quot;%1&quot; in %2 is not one the Output menu chooses (synth, alsa:PORT or jack:PORT): it is ignored.</source>
        <translation>Die gespeicherte Ausgabe „%1“ in %2 ist keine, die das Menü Ausgabe wählt (synth, alsa:PORT oder jack:PORT): Sie wird übergangen.</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 no longer exists: it is ignored, and the best one installed is played.</source>
        <translation>Der gespeicherte SoundFont „%1“ in %2 existiert nicht mehr: Er wird übergangen, und der beste installierte erklingt.</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 is not a SoundFont file (.sf2 or .sf3): it is ignored, and the best one installed is played.</source>
        <translation>Der gespeicherte SoundFont „%1“ in %2 ist keine SoundFont-Datei (.sf2 oder .sf3): Er wird übergangen, und der beste installierte erklingt.</translation>
    </message>
</context>
</TS>
