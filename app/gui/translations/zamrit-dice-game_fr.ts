<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>zamrit</name>
    <message>
        <source>Bar </source>
        <translation>Mesure </translation>
    </message>
    <message>
        <source>The number under the bar&apos;s number is the sum of two dices.</source>
        <translation>Le nombre sous chaque mesure est la somme de deux dés.</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Loading instruments…</source>
        <translation>Chargement des instruments…</translation>
    </message>
    <message>
        <source>ZamritDiceGame のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>À pr&amp;opos de ZamritDiceGame…</translation>
    </message>
    <message>
        <source>ZamritDiceGameのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>À propos de ZamritDiceGame</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Music: </source>
        <translation>Musique : </translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>Danse</translation>
    </message>
    <message>
        <source>Minuet / Trio</source>
        <translation>Menuet / Trio</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Ends the game</source>
        <translation>Termine le jeu</translation>
    </message>
    <message>
        <source>Shows the version of the game and the music in use</source>
        <translation>Affiche la version du jeu et la musique utilisée</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>&amp;Lancer</translation>
    </message>
    <message>
        <source>Throws the dice for every bar again</source>
        <translation>Relance les dés pour chaque mesure</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Jouer</translation>
    </message>
    <message>
        <source>Plays the piece the dice threw</source>
        <translation>Joue le morceau tiré aux dés</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>A&amp;rrêter</translation>
    </message>
    <message>
        <source>Stops the music at once</source>
        <translation>Arrête la musique immédiatement</translation>
    </message>
    <message>
        <source>Save as &amp;MIDI…</source>
        <translation>Enregistrer en &amp;MIDI…</translation>
    </message>
    <message>
        <source>Writes the piece as a Standard MIDI File</source>
        <translation>Enregistre le morceau en fichier MIDI standard</translation>
    </message>
    <message>
        <source>Save as &amp;WAV…</source>
        <translation>Enregistrer en &amp;WAV…</translation>
    </message>
    <message>
        <source>Renders the piece with the built-in synthesizer into a WAV file</source>
        <translation>Produit un fichier WAV du morceau avec le synthétiseur intégré</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Score</source>
        <translation>&amp;Partition</translation>
    </message>
    <message>
        <source>Shows the piece as sheet music beside the game</source>
        <translation>Affiche la partition du morceau à côté du jeu</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Opens the game&apos;s help</source>
        <translation>Ouvre l&apos;aide du jeu</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>&amp;Sortie</translation>
    </message>
    <message>
        <source>Chooses the MIDI output and the instruments</source>
        <translation>Choisit la sortie MIDI et les instruments</translation>
    </message>
    <message>
        <source>M&amp;usic</source>
        <translation>M&amp;usique</translation>
    </message>
    <message>
        <source>Chooses the set of music the pieces are composed from</source>
        <translation>Choisit le recueil de musique dont sont tirés les morceaux</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Jeu</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Affic&amp;hage</translation>
    </message>
    <message>
        <source>Chosen by %1=%2</source>
        <translation>Choisi par %1=%2</translation>
    </message>
    <message>
        <source>No set of music found</source>
        <translation>Aucun recueil de musique trouvé</translation>
    </message>
    <message>
        <source>Chosen by ZAMRIT_MIDI_OUT=%1</source>
        <translation>Choisie par ZAMRIT_MIDI_OUT=%1</translation>
    </message>
    <message>
        <source>&amp;Built-in synthesizer</source>
        <translation>Synthétiseur &amp;intégré</translation>
    </message>
    <message>
        <source>JACK: the game&apos;s own port, unconnected</source>
        <translation>JACK : port propre au jeu, non connecté</translation>
    </message>
    <message>
        <source>Instruments chosen by %1=%2</source>
        <translation>Instruments choisis par %1=%2</translation>
    </message>
    <message>
        <source>No SoundFont installed (fluid-soundfont-gm has one)</source>
        <translation>Aucune SoundFont installée (fluid-soundfont-gm en fournit une)</translation>
    </message>
    <message>
        <source>Instruments: </source>
        <translation>Instruments : </translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi)</source>
        <translation>Fichiers MIDI standard (*.mid *.midi)</translation>
    </message>
    <message>
        <source>WAV audio files (*.wav)</source>
        <translation>Fichiers audio WAV (*.wav)</translation>
    </message>
    <message>
        <source>Rendering the piece into %1…</source>
        <translation>Rendu du morceau dans %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>Imprimer…</translation>
    </message>
    <message>
        <source>Save score as PDF…</source>
        <translation>Enregistrer la partition en PDF…</translation>
    </message>
    <message>
        <source>Save score as MusicXML…</source>
        <translation>Enregistrer la partition en MusicXML…</translation>
    </message>
    <message>
        <source>Save score as PDF</source>
        <translation>Enregistrer la partition en PDF</translation>
    </message>
    <message>
        <source>Save score as MusicXML</source>
        <translation>Enregistrer la partition en MusicXML</translation>
    </message>
    <message>
        <source>No piece yet.</source>
        <translation>Pas encore de morceau.</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Partition</translation>
    </message>
    <message>
        <source>Score — </source>
        <translation>Partition — </translation>
    </message>
    <message>
        <source> to see the score here. Saving it as MusicXML works without it.</source>
        <translation>. Il sert à afficher la partition ici ; l&apos;enregistrement en MusicXML fonctionne sans.</translation>
    </message>
    <message>
        <source>Engraving…</source>
        <translation>Gravure en cours…</translation>
    </message>
    <message>
        <source>LilyPond could not engrave the score.
</source>
        <translation>LilyPond n&apos;a pas pu graver la partition.
</translation>
    </message>
    <message>
        <source>Playing bar %1</source>
        <translation>Mesure %1 en cours</translation>
    </message>
    <message>
        <source>Can not write the file </source>
        <translation>Impossible d&apos;écrire le fichier </translation>
    </message>
    <message>
        <source>: there is no score yet</source>
        <translation> : il n&apos;y a pas encore de partition</translation>
    </message>
    <message>
        <source>There is no engraved score to print yet.</source>
        <translation>Il n&apos;y a pas encore de partition gravée à imprimer.</translation>
    </message>
    <message>
        <source>%1 report lines; the first %2:

%3

...and %4 more (Show Details... lists them all).</source>
        <translation>%1 messages ; les %2 premiers :

%3

…et %4 de plus (Afficher les détails… les liste tous).</translation>
    </message>
    <message>
        <source> Help</source>
        <translation> – Aide</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>The MIDI file %1 could not be written: %2</source>
        <translation>Le fichier MIDI %1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>The WAV file %1 could not be written: %2</source>
        <translation>Le fichier WAV %1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>構成上、再生されないボイスがあります。</source>
        <translation>En raison de la configuration, certaines voix ne sont pas jouées.</translation>
    </message>
    <message>
        <source>MFiトラックで内部エラーが発生しました。</source>
        <translation>Une erreur interne s&apos;est produite dans la piste MFi.</translation>
    </message>
    <message>
        <source>音域が範囲内にありません。範囲内に調整しました。</source>
        <translation>La tessiture sortait de la plage ; elle a été ajustée.</translation>
    </message>
    <message>
        <source>この機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>Cet appareil ne gère pas le pitch bend ; certaines données ont été désactivées.</translation>
    </message>
    <message>
        <source>16ボイスの機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>Les appareils à 16 voix ne gèrent pas le pitch bend ; certaines données ont été désactivées.</translation>
    </message>
    <message>
        <source>拍子記号の位置が異常です。</source>
        <translation>La position de l&apos;indication de mesure est incorrecte.</translation>
    </message>
    <message>
        <source>Bar %1, sum %2</source>
        <translation>Mesure %1, somme %2</translation>
    </message>
    <message>
        <source>Bar %1, not thrown</source>
        <translation>Mesure %1, pas lancée</translation>
    </message>
    <message>
        <source>Bar %1, playing</source>
        <translation>Mesure %1, en cours de lecture</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>Chooses the form of the piece; a new form throws the dice again</source>
        <translation>Choisit la forme de la pièce ; une nouvelle forme relance les dés</translation>
    </message>
    <message>
        <source>Explains the numbers under the bars</source>
        <translation>Explique les nombres sous les mesures</translation>
    </message>
    <message>
        <source>The 32 bars of the piece with the dice sums thrown for them</source>
        <translation>Les 32 mesures de la pièce et la somme des dés tirée pour chacune</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Barre de menus</translation>
    </message>
    <message>
        <source>Window menu</source>
        <translation>Menu de la fenêtre</translation>
    </message>
    <message>
        <source>Score commands</source>
        <translation>Commandes de la partition</translation>
    </message>
    <message>
        <source>More score commands</source>
        <translation>Autres commandes de la partition</translation>
    </message>
    <message>
        <source>What the score shows and the bar being heard</source>
        <translation>Ce que montre la partition et la mesure jouée</translation>
    </message>
    <message>
        <source>Shows the score larger</source>
        <translation>Agrandit la partition</translation>
    </message>
    <message>
        <source>Shows the score smaller</source>
        <translation>Réduit la partition</translation>
    </message>
    <message>
        <source>Prints the score</source>
        <translation>Imprime la partition</translation>
    </message>
    <message>
        <source>Writes the score as a PDF file</source>
        <translation>Enregistre la partition en fichier PDF</translation>
    </message>
    <message>
        <source>Writes the score as a MusicXML file</source>
        <translation>Enregistre la partition en fichier MusicXML</translation>
    </message>
    <message>
        <source>Game icon</source>
        <translation>Icône du jeu</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Page d&apos;aide</translation>
    </message>
    <message>
        <source>Goes back to the page shown before</source>
        <translation>Revient à la page affichée avant</translation>
    </message>
    <message>
        <source>Goes forward to the next page again</source>
        <translation>Avance de nouveau à la page suivante</translation>
    </message>
    <message>
        <source>Closes the help</source>
        <translation>Ferme l&apos;aide</translation>
    </message>
    <message>
        <source>the game&apos;s settings</source>
        <translation>les réglages du jeu</translation>
    </message>
    <message>
        <source>The set of music &quot;%1&quot; chosen in %2 was not found: the first set found is played.</source>
        <translation>L'ensemble de musique « %1 » choisi dans %2 est introuvable : le premier trouvé est joué.</translation>
    </message>
    <message>
        <source>The saved output &quot;%1&quot; in %2 is not one the Output menu chooses (synth, alsa:PORT or jack:PORT): it is ignored.</source>
        <translation>La sortie enregistrée « %1 » dans %2 n'est pas un choix du menu Sortie (synth, alsa:PORT ou jack:PORT) : elle est ignorée.</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 no longer exists: it is ignored, and the best one installed is played.</source>
        <translation>La SoundFont enregistrée « %1 » dans %2 n'existe plus : elle est ignorée, et la meilleure installée est utilisée.</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 is not a SoundFont file (.sf2 or .sf3): it is ignored, and the best one installed is played.</source>
        <translation>La SoundFont enregistrée « %1 » dans %2 n'est pas un fichier SoundFont (.sf2 ou .sf3) : elle est ignorée, et la meilleure installée est utilisée.</translation>
    </message>
</context>
</TS>
