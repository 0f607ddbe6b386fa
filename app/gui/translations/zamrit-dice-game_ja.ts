<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>zamrit</name>
    <message>
        <source>Bar </source>
        <translation>小節 </translation>
    </message>
    <message>
        <source>The number under the bar&apos;s number is the sum of two dices.</source>
        <translation>小節番号の下の数字は、2 個のサイコロの目の合計です。</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>作成</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Loading instruments…</source>
        <translation>楽器を読み込んでいます…</translation>
    </message>
    <message>
        <source>ZamritDiceGame のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>ZamritDiceGame のバージョン情報(&amp;A)...</translation>
    </message>
    <message>
        <source>ZamritDiceGameのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>ZamritDiceGame のバージョン情報</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Music: </source>
        <translation>音楽: </translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>舞曲</translation>
    </message>
    <message>
        <source>Minuet / Trio</source>
        <translation>メヌエット / トリオ</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Ends the game</source>
        <translation>ゲームを終了します</translation>
    </message>
    <message>
        <source>Shows the version of the game and the music in use</source>
        <translation>ゲームのバージョンと使用中の音楽を表示します</translation>
    </message>
    <message>
        <source>&amp;Create</source>
        <translation>作成(&amp;C)</translation>
    </message>
    <message>
        <source>Throws the dice for every bar again</source>
        <translation>すべての小節のサイコロを振り直します</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>再生(&amp;P)</translation>
    </message>
    <message>
        <source>Plays the piece the dice threw</source>
        <translation>サイコロで作った曲を再生します</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>停止(&amp;T)</translation>
    </message>
    <message>
        <source>Stops the music at once</source>
        <translation>音楽をすぐに停止します</translation>
    </message>
    <message>
        <source>Save as &amp;MIDI…</source>
        <translation>MIDI で保存(&amp;M)…</translation>
    </message>
    <message>
        <source>Writes the piece as a Standard MIDI File</source>
        <translation>曲をスタンダード MIDI ファイルとして保存します</translation>
    </message>
    <message>
        <source>Save as &amp;WAV…</source>
        <translation>WAV で保存(&amp;W)…</translation>
    </message>
    <message>
        <source>Renders the piece with the built-in synthesizer into a WAV file</source>
        <translation>内蔵シンセサイザーで曲を WAV ファイルに書き出します</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Score</source>
        <translation>楽譜(&amp;S)</translation>
    </message>
    <message>
        <source>Shows the piece as sheet music beside the game</source>
        <translation>曲の楽譜をゲームの横に表示します</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Opens the game&apos;s help</source>
        <translation>ゲームのヘルプを開きます</translation>
    </message>
    <message>
        <source>&amp;Output</source>
        <translation>出力(&amp;O)</translation>
    </message>
    <message>
        <source>Chooses the MIDI output and the instruments</source>
        <translation>MIDI 出力と楽器を選びます</translation>
    </message>
    <message>
        <source>M&amp;usic</source>
        <translation>音楽(&amp;U)</translation>
    </message>
    <message>
        <source>Chooses the set of music the pieces are composed from</source>
        <translation>曲の元になる音楽セットを選びます</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>ゲーム(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Chosen by %1=%2</source>
        <translation>%1=%2 で選択</translation>
    </message>
    <message>
        <source>No set of music found</source>
        <translation>音楽セットが見つかりません</translation>
    </message>
    <message>
        <source>Chosen by ZAMRIT_MIDI_OUT=%1</source>
        <translation>ZAMRIT_MIDI_OUT=%1 で選択</translation>
    </message>
    <message>
        <source>&amp;Built-in synthesizer</source>
        <translation>内蔵シンセサイザー(&amp;B)</translation>
    </message>
    <message>
        <source>JACK: the game&apos;s own port, unconnected</source>
        <translation>JACK: ゲーム専用ポート (未接続)</translation>
    </message>
    <message>
        <source>Instruments chosen by %1=%2</source>
        <translation>%1=%2 で選択した楽器</translation>
    </message>
    <message>
        <source>No SoundFont installed (fluid-soundfont-gm has one)</source>
        <translation>SoundFont がインストールされていません (fluid-soundfont-gm に含まれています)</translation>
    </message>
    <message>
        <source>Instruments: </source>
        <translation>楽器: </translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi)</source>
        <translation>スタンダード MIDI ファイル (*.mid *.midi)</translation>
    </message>
    <message>
        <source>WAV audio files (*.wav)</source>
        <translation>WAV オーディオ ファイル (*.wav)</translation>
    </message>
    <message>
        <source>Rendering the piece into %1…</source>
        <translation>曲を %1 に書き出しています…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>印刷…</translation>
    </message>
    <message>
        <source>Save score as PDF…</source>
        <translation>楽譜を PDF で保存…</translation>
    </message>
    <message>
        <source>Save score as MusicXML…</source>
        <translation>楽譜を MusicXML で保存…</translation>
    </message>
    <message>
        <source>Save score as PDF</source>
        <translation>楽譜を PDF で保存</translation>
    </message>
    <message>
        <source>Save score as MusicXML</source>
        <translation>楽譜を MusicXML で保存</translation>
    </message>
    <message>
        <source>No piece yet.</source>
        <translation>まだ曲がありません。</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>楽譜</translation>
    </message>
    <message>
        <source>Score — </source>
        <translation>楽譜 — </translation>
    </message>
    <message>
        <source> to see the score here. Saving it as MusicXML works without it.</source>
        <translation>。ここに楽譜を表示するには LilyPond が必要です。MusicXML での保存には不要です。</translation>
    </message>
    <message>
        <source>Engraving…</source>
        <translation>浄書しています…</translation>
    </message>
    <message>
        <source>LilyPond could not engrave the score.
</source>
        <translation>LilyPond で楽譜を浄書できませんでした。
</translation>
    </message>
    <message>
        <source>Playing bar %1</source>
        <translation>第 %1 小節を再生中</translation>
    </message>
    <message>
        <source>Can not write the file </source>
        <translation>ファイルを書き込めません: </translation>
    </message>
    <message>
        <source>: there is no score yet</source>
        <translation> (まだ楽譜がありません)</translation>
    </message>
    <message>
        <source>There is no engraved score to print yet.</source>
        <translation>印刷できる浄書済みの楽譜はまだありません。</translation>
    </message>
    <message>
        <source>%1 report lines; the first %2:

%3

...and %4 more (Show Details... lists them all).</source>
        <translation>メッセージ %1 件 (最初の %2 件):

%3

…ほか %4 件 (「詳細を表示...」ですべて表示します)。</translation>
    </message>
    <message>
        <source> Help</source>
        <translation> ヘルプ</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>戻る(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>進む(&amp;F)</translation>
    </message>
    <message>
        <source>The MIDI file %1 could not be written: %2</source>
        <translation>MIDI ファイル %1 を書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>The WAV file %1 could not be written: %2</source>
        <translation>WAV ファイル %1 を書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>構成上、再生されないボイスがあります。</source>
        <translation>構成上、再生されないボイスがあります。</translation>
    </message>
    <message>
        <source>MFiトラックで内部エラーが発生しました。</source>
        <translation>MFi トラックで内部エラーが発生しました。</translation>
    </message>
    <message>
        <source>音域が範囲内にありません。範囲内に調整しました。</source>
        <translation>音域が範囲内にありません。範囲内に調整しました。</translation>
    </message>
    <message>
        <source>この機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>この機種ではピッチベンドは使用できないため、一部のデータを無効にしました。</translation>
    </message>
    <message>
        <source>16ボイスの機種ではピッチベンドは使用できませんので一部のデータを無効にしました。</source>
        <translation>16 ボイスの機種ではピッチベンドは使用できないため、一部のデータを無効にしました。</translation>
    </message>
    <message>
        <source>拍子記号の位置が異常です。</source>
        <translation>拍子記号の位置が異常です。</translation>
    </message>
    <message>
        <source>Bar %1, sum %2</source>
        <translation>小節 %1、合計 %2</translation>
    </message>
    <message>
        <source>Bar %1, not thrown</source>
        <translation>小節 %1、未決定</translation>
    </message>
    <message>
        <source>Bar %1, playing</source>
        <translation>小節 %1、演奏中</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Chooses the form of the piece; a new form throws the dice again</source>
        <translation>曲の形式を選びます。形式を変えるとサイコロを振り直します</translation>
    </message>
    <message>
        <source>Explains the numbers under the bars</source>
        <translation>小節の下の数字の説明</translation>
    </message>
    <message>
        <source>The 32 bars of the piece with the dice sums thrown for them</source>
        <translation>曲の32小節と、それぞれのサイコロの目の合計</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>メニューバー</translation>
    </message>
    <message>
        <source>Window menu</source>
        <translation>ウィンドウメニュー</translation>
    </message>
    <message>
        <source>Score commands</source>
        <translation>楽譜のコマンド</translation>
    </message>
    <message>
        <source>More score commands</source>
        <translation>楽譜のその他のコマンド</translation>
    </message>
    <message>
        <source>What the score shows and the bar being heard</source>
        <translation>楽譜の表示内容と演奏中の小節</translation>
    </message>
    <message>
        <source>Shows the score larger</source>
        <translation>楽譜を拡大します</translation>
    </message>
    <message>
        <source>Shows the score smaller</source>
        <translation>楽譜を縮小します</translation>
    </message>
    <message>
        <source>Prints the score</source>
        <translation>楽譜を印刷します</translation>
    </message>
    <message>
        <source>Writes the score as a PDF file</source>
        <translation>楽譜を PDF ファイルに保存します</translation>
    </message>
    <message>
        <source>Writes the score as a MusicXML file</source>
        <translation>楽譜を MusicXML ファイルに保存します</translation>
    </message>
    <message>
        <source>Game icon</source>
        <translation>ゲームのアイコン</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>ヘルプ ページ</translation>
    </message>
    <message>
        <source>Goes back to the page shown before</source>
        <translation>前に表示したページに戻ります</translation>
    </message>
    <message>
        <source>Goes forward to the next page again</source>
        <translation>次のページに再び進みます</translation>
    </message>
    <message>
        <source>Closes the help</source>
        <translation>ヘルプを閉じます</translation>
    </message>
    <message>
        <source>the game&apos;s settings</source>
        <translation>ゲームの設定</translation>
    </message>
    <message>
        <source>The set of music &quot;%1&quot; chosen in %2 was not found: the first set found is played.</source>
        <translation>%2 で選んだ音楽セット「%1」が見つかりません。最初に見つかったセットを使います。</translation>
    </message>
    <message>
        <source>The saved output &quot;%1&quot; in %2 is not one the Output menu chooses (synth, alsa:PORT or jack:PORT): it is ignored.</source>
        <translation>%2 に保存された出力「%1」は出力メニューで選べるもの (synth、alsa:PORT、jack:PORT) ではないため、無視します。</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 no longer exists: it is ignored, and the best one installed is played.</source>
        <translation>%2 に保存された SoundFont「%1」はもうありません。無視して、インストール済みの最適なものを使います。</translation>
    </message>
    <message>
        <source>The saved SoundFont &quot;%1&quot; in %2 is not a SoundFont file (.sf2 or .sf3): it is ignored, and the best one installed is played.</source>
        <translation>%2 に保存された SoundFont「%1」は SoundFont ファイル (.sf2 または .sf3) ではありません。無視して、インストール済みの最適なものを使います。</translation>
    </message>
</context>
</TS>
