<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Made in Brazil</source>
        <translation>Aus Brasilien</translation>
    </message>
</context>
<context>
    <name>DecodeWorker</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>Ops...</source>
        <translation>Hoppla...</translation>
    </message>
    <message>
        <source>No web browser could be opened.
The page is at:
%1</source>
        <translation>Es konnte kein Webbrowser geöffnet werden.
Die Seite finden Sie unter:
%1</translation>
    </message>
</context>
<context>
    <name>FailureGuard</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>How to use %1</source>
        <translation>So benutzen Sie %1</translation>
    </message>
    <message>
        <source>Add photos with %1 or the button of that name, or drop files or folders on the window.</source>
        <translation>Fügen Sie Fotos über %1 oder die gleichnamige Schaltfläche hinzu, oder ziehen Sie Dateien oder Ordner auf das Fenster.</translation>
    </message>
    <message>
        <source>The first photo is shown, its name selected in the name box. Type the new name and press Return: the photo is renamed in its own folder, and the next one is shown, its name ready to be typed over.</source>
        <translation>Das erste Foto wird angezeigt, sein Name ist im Namensfeld markiert. Geben Sie den neuen Namen ein und drücken Sie die Eingabetaste: Das Foto wird in seinem Ordner umbenannt, und gleich erscheint das nächste, dessen Name zum Überschreiben bereitsteht.</translation>
    </message>
    <message>
        <source>The line along the bottom of the photo shows the exact name Return will give. It turns amber when the name would lose or change the photo&apos;s extension, or cannot be used.</source>
        <translation>Die Zeile am unteren Rand des Fotos zeigt genau den Namen, den die Eingabetaste vergibt. Sie färbt sich orange, wenn der Name die Dateiendung des Fotos verlieren oder ändern würde oder nicht verwendet werden kann.</translation>
    </message>
    <message>
        <source>Prefix and Suffix are put before and after every name until you change them. When a name is taken, _1, _2 and so on go before the extension: no file is ever replaced.</source>
        <translation>Präfix und Suffix werden jedem Namen voran- bzw. nachgestellt, bis Sie sie ändern. Ist ein Name schon vergeben, kommt _1, _2 usw. vor die Dateiendung: Keine Datei wird je ersetzt.</translation>
    </message>
    <message>
        <source>The names typed earlier in this run are offered under the name box: Down and Up choose one, and Return takes it.</source>
        <translation>Die in dieser Sitzung schon eingegebenen Namen werden unter dem Namensfeld vorgeschlagen: Mit den Pfeiltasten nach unten und oben wählen Sie einen aus, die Eingabetaste übernimmt ihn.</translation>
    </message>
    <message>
        <source>Earlier names</source>
        <translation>Frühere Namen</translation>
    </message>
    <message>
        <source>Page Down and Page Up in the name box show the next and the previous photo. A name typed and left comes back when its photo is shown again; %1 keeps the list for later, and %2 takes it up again.</source>
        <translation>Bild ab und Bild auf im Namensfeld zeigen das nächste und das vorige Foto. Ein eingegebener, aber nicht übernommener Name kommt zurück, wenn sein Foto wieder angezeigt wird; %1 hebt die Liste für später auf, und %2 holt sie wieder.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>To look closer, %1 and %2 in the name box zoom in and out, and %3 fits the photo again. Over the photo the wheel zooms, a double-click shows it at 100 %, and dragging moves it.</source>
        <translation>Um genauer hinzusehen, vergrößern und verkleinern %1 und %2 im Namensfeld, und %3 passt das Foto wieder ein. Über dem Foto zoomt das Mausrad, ein Doppelklick zeigt es in 100 % Größe, und Ziehen verschiebt es.</translation>
    </message>
    <message>
        <source>The date taken</source>
        <translation>Das Aufnahmedatum</translation>
    </message>
    <message>
        <source>With %1 each name begins with the day the photo was taken, as the photo records it. A photo that records no date keeps the name as typed.</source>
        <translation>Mit %1 beginnt jeder Name mit dem Tag, an dem das Foto aufgenommen wurde, so wie das Foto ihn festhält. Ein Foto ohne Datum behält den Namen so, wie er eingegeben wurde.</translation>
    </message>
    <message>
        <source>Companion files</source>
        <translation>Begleitdateien</translation>
    </message>
    <message>
        <source>With %1 the files that belong to a photo get its new name with it, all or none: its sidecar files (.xmp, .pp3, .dop), the other pictures of the same shot (a JPEG beside its RAW file) and a phone&apos;s live-photo video.</source>
        <translation>Mit %1 bekommen die Dateien, die zu einem Foto gehören, mit ihm den neuen Namen, alle oder keine: seine Sidecar-Dateien (.xmp, .pp3, .dop), die anderen Bilder derselben Aufnahme (ein JPEG neben seiner RAW-Datei) und das Video eines Live-Fotos vom Handy.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig machen</translation>
    </message>
    <message>
        <source>%1 puts the photo back under its old name and in the list, and %2 renames it again. %3 lists the renames of this run; any of them can be undone from there.</source>
        <translation>%1 gibt dem Foto seinen alten Namen und seinen Platz in der Liste zurück, %2 benennt es erneut um. %3 listet die Umbenennungen dieser Sitzung auf; jede davon lässt sich dort rückgängig machen.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Rename the photo and show the next one</source>
        <translation>Foto umbenennen und das nächste zeigen</translation>
    </message>
    <message>
        <source>Next and previous photo</source>
        <translation>Nächstes und voriges Foto</translation>
    </message>
    <message>
        <source>Zoom in, zoom out, fit the photo</source>
        <translation>Vergrößern, verkleinern, Foto einpassen</translation>
    </message>
    <message>
        <source>Close a menu and go back to the name box</source>
        <translation>Menü schließen und zurück zum Namensfeld</translation>
    </message>
    <message>
        <source>More help on the web: %1</source>
        <translation>Weitere Hilfe im Web: %1</translation>
    </message>
    <message>
        <source>The trash</source>
        <translation>Der Papierkorb</translation>
    </message>
    <message>
        <source>%1 sends the photo on screen, with its companion files, to the desktop&apos;s trash and shows the next one. %2 brings them back: nothing is ever deleted.</source>
        <translation>%1 verschiebt das angezeigte Foto samt seinen Begleitdateien in den Papierkorb der Arbeitsumgebung und zeigt das nächste. %2 holt sie zurück: Gelöscht wird nie etwas.</translation>
    </message>
</context>
<context>
    <name>ListChangeCommand</name>
    <message>
        <source>&amp;Undo load list</source>
        <translation>&amp;Rückgängig: Liste laden</translation>
    </message>
    <message>
        <source>&amp;Undo clear list</source>
        <translation>&amp;Rückgängig: Liste leeren</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list file: a list file holds one path on each line.</source>
        <translation>„%1“ ist keine Listendatei: Eine Listendatei enthält einen Pfad pro Zeile.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Lesefehler</translation>
    </message>
    <message>
        <source>The list cannot be saved: the path &quot;%1&quot; cannot stand on a line of its own.</source>
        <translation>Die Liste kann nicht gespeichert werden: Der Pfad „%1“ lässt sich nicht allein in eine Zeile schreiben.</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Schreibfehler</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>&amp;Add images...</source>
        <translation>Bilder &amp;hinzufügen...</translation>
    </message>
    <message>
        <source>Add folder...</source>
        <translation>Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Save list...</source>
        <translation>Liste &amp;speichern...</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>Liste &amp;laden...</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Rückgängig: Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Wiederherstellen: Umbenennen</translation>
    </message>
    <message>
        <source>Renamed &amp;photos...</source>
        <translation>&amp;Umbenannte Fotos...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Maintain aspect ratio</source>
        <translation>&amp;Seitenverhältnis beibehalten</translation>
    </message>
    <message>
        <source>Adjust image (to fit the entire screen)</source>
        <translation>Bild anpassen (auf den ganzen Bildschirm)</translation>
    </message>
    <message>
        <source>Delete from the list the ready images</source>
        <translation>Fertige Bilder aus der Liste entfernen</translation>
    </message>
    <message>
        <source>&amp;Replace space with underscore (_)</source>
        <translation>Leerzeichen durch &amp;Unterstrich ersetzen (_)</translation>
    </message>
    <message>
        <source>Rename c&amp;ompanion files too</source>
        <translation>&amp;Begleitdateien mit umbenennen</translation>
    </message>
    <message>
        <source>Start names with the &amp;date taken</source>
        <translation>Namen mit dem &amp;Aufnahmedatum beginnen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;Über %1</translation>
    </message>
    <message>
        <source>&amp;How to use...</source>
        <translation>&amp;Anleitung...</translation>
    </message>
    <message>
        <source>&amp;Tarsin</source>
        <translation>&amp;Tarsin</translation>
    </message>
    <message>
        <source>Move to trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ops...</source>
        <translation>Hoppla...</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Textdateien (*.txt)|*.txt|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>Done:)</source>
        <translation>Fertig:)</translation>
    </message>
    <message>
        <source>Go!</source>
        <translation>Los!</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Prefix:</source>
        <translation>Präfix:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>Suffix:</translation>
    </message>
    <message>
        <source>Add images...</source>
        <translation>Bilder hinzufügen...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Dateiendung</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Previous photo</source>
        <translation>Vorheriges Foto</translation>
    </message>
    <message>
        <source>Next photo</source>
        <translation>Nächstes Foto</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
</context>
<context>
    <name>NameRules</name>
    <message>
        <source>A file name cannot hold &quot;/&quot;: &quot;%1&quot; would move the photo out of its folder.</source>
        <translation>Ein Dateiname darf kein „/“ enthalten: „%1“ würde das Foto aus seinem Ordner verschieben.</translation>
    </message>
    <message>
        <source>A file name cannot hold the NUL character.</source>
        <translation>Ein Dateiname darf kein NUL-Zeichen enthalten.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a file name: it stands for a folder.</source>
        <translation>„%1“ kann kein Dateiname sein: Es steht für einen Ordner.</translation>
    </message>
</context>
<context>
    <name>NamingSession</name>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be renamed.</source>
        <translation>„%1“ ist keine Datei und kann daher nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not renamed. It is shown again: check the photo and press Return again.</source>
        <translation>„%1“ hat sich seit der Anzeige geändert und wurde daher nicht umbenannt. Es wird erneut angezeigt: Prüfen Sie das Foto und drücken Sie noch einmal die Eingabetaste.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be moved to the trash.</source>
        <translation>„%1“ ist keine Datei und kann daher nicht in den Papierkorb verschoben werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not moved to the trash. It is shown again: check the photo and try again.</source>
        <translation>„%1“ hat sich seit der Anzeige geändert und wurde daher nicht in den Papierkorb verschoben. Es wird erneut angezeigt: Prüfen Sie das Foto und versuchen Sie es noch einmal.</translation>
    </message>
</context>
<context>
    <name>PhotoIntake</name>
    <message>
        <source>Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*</source>
        <translation>Bilddateien (JPEG, BMP oder PNG)|*.jpg;*.jpeg;*.bmp;*.png|Alle Dateien (Vorsicht!)|*</translation>
    </message>
    <message>
        <source>All supported pictures</source>
        <translation>Alle unterstützten Bilder</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be found, so it was not listed.</source>
        <translation>„%1“ wurde nicht gefunden und daher nicht in die Liste aufgenommen.</translation>
    </message>
    <message>
        <source>%1 of the files given could not be found, so they were not listed.</source>
        <translation>%1 der angegebenen Dateien wurden nicht gefunden und daher nicht in die Liste aufgenommen.</translation>
    </message>
    <message>
        <source>Ops...</source>
        <translation>Hoppla...</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Videos</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>The picture is no longer wanted.</source>
        <translation>Das Bild wird nicht mehr benötigt.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Lesefehler</translation>
    </message>
    <message>
        <source>This file is mostly empty space, so it holds no picture.</source>
        <translation>Diese Datei ist fast leer und enthält daher kein Bild.</translation>
    </message>
    <message>
        <source>This file is too large to show.</source>
        <translation>Diese Datei ist zu groß zum Anzeigen.</translation>
    </message>
    <message>
        <source>This picture is %1 x %2 pixels, too large to show.</source>
        <translation>Dieses Bild ist mit %1 x %2 Pixeln zu groß zum Anzeigen.</translation>
    </message>
    <message>
        <source>JPEG error</source>
        <translation>JPEG-Fehler</translation>
    </message>
    <message>
        <source>This picture claims %1 x %2 pixels, more than its file can hold.</source>
        <translation>Dieses Bild gibt %1 x %2 Pixel an, mehr als seine Datei enthalten kann.</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unknown picture extension</source>
        <translation>Unbekannte Dateiendung für ein Bild</translation>
    </message>
    <message>
        <source>Wrong image format</source>
        <translation>Falsches Bildformat</translation>
    </message>
    <message>
        <source>This icon lists parts that its file does not hold.</source>
        <translation>Dieses Symbol führt Teile auf, die seine Datei nicht enthält.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read: %1</source>
        <translation>Dieses HEIF-Bild kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>This system has no AV1 decoder, so AVIF pictures cannot be shown.</source>
        <translation>Auf diesem System gibt es keinen AV1-Decoder, daher können AVIF-Bilder nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>This system has no HEVC decoder, so HEIC pictures cannot be shown.</source>
        <translation>Auf diesem System gibt es keinen HEVC-Decoder, daher können HEIC-Bilder nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>This HEIF picture has no size.</source>
        <translation>Dieses HEIF-Bild hat keine Größe.</translation>
    </message>
    <message>
        <source>no pixels were decoded</source>
        <translation>es wurden keine Pixel dekodiert</translation>
    </message>
    <message>
        <source>its layout is out of bounds</source>
        <translation>sein Aufbau reicht über seine Grenzen hinaus</translation>
    </message>
    <message>
        <source>JPEG XL error</source>
        <translation>JPEG-XL-Fehler</translation>
    </message>
    <message>
        <source>%1 was built for another version of the program</source>
        <translation>%1 wurde für eine andere Version des Programms gebaut</translation>
    </message>
    <message>
        <source>This video file is empty.</source>
        <translation>Diese Videodatei ist leer.</translation>
    </message>
    <message>
        <source>This video takes too long to read.</source>
        <translation>Das Lesen dieses Videos dauert zu lange.</translation>
    </message>
    <message>
        <source>This video holds no picture to show.</source>
        <translation>Dieses Video enthält kein Bild, das sich anzeigen lässt.</translation>
    </message>
    <message>
        <source>This video&apos;s codec cannot be shown.</source>
        <translation>Der Codec dieses Videos kann nicht angezeigt werden.</translation>
    </message>
    <message>
        <source>This video&apos;s frames cannot be converted.</source>
        <translation>Die Bilder dieses Videos lassen sich nicht umwandeln.</translation>
    </message>
    <message>
        <source>This picture cannot be read.</source>
        <translation>Dieses Bild kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read.</source>
        <translation>Dieses HEIF-Bild kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This camera RAW file cannot be read.</source>
        <translation>Diese RAW-Datei der Kamera kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This video cannot be read.</source>
        <translation>Dieses Video kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>PlaceholderPicture</name>
    <message>
        <source>1: Click List menu &gt; Add images</source>
        <translation>1: Im Menü „Liste“ auf „Bilder hinzufügen“ klicken</translation>
    </message>
    <message>
        <source>2: Select first image, type the new name and press RETURN</source>
        <translation>2: Erstes Bild wählen, neuen Namen eingeben und EINGABE drücken</translation>
    </message>
    <message>
        <source>3: Next image now. Just type and press return...</source>
        <translation>3: Jetzt das nächste Bild. Einfach tippen und Eingabe drücken...</translation>
    </message>
    <message>
        <source>4: Repeat this until all images are done. So easy!</source>
        <translation>4: So weitermachen, bis alle Bilder fertig sind. Ganz einfach!</translation>
    </message>
    <message>
        <source>You can type the same name for as many images as you want. Numbers will be added to the end of the name.</source>
        <translation>Sie können denselben Namen für beliebig viele Bilder eingeben. An das Ende des Namens werden dann Nummern angehängt.</translation>
    </message>
    <message>
        <source>You can set a prefix and a suffix (optional), so you don&apos;t have to type everytime the same text.</source>
        <translation>Sie können ein Präfix und ein Suffix festlegen (optional), damit Sie nicht jedes Mal denselben Text eingeben müssen.</translation>
    </message>
</context>
<context>
    <name>ProgramInfo</name>
    <message>
        <source>Olvo Photo Renamer</source>
        <translation>Olvo Photo Renamer</translation>
    </message>
    <message>
        <source>Olvo Photo Renamer is made by Tarsin.</source>
        <translation>Olvo Photo Renamer wird von Tarsin entwickelt.</translation>
    </message>
    <message>
        <source>Version %1/CDN 3748-10 (Metrô Belém - Cidade Líder)</source>
        <translation>Version %1/CDN 3748-10 (Metrô Belém - Cidade Líder)</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Dateiordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Verknüpfung</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>&lt;b&gt;The name &quot;%1&quot; cannot be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuation marks.</source>
        <translation>&lt;b&gt;Der Name „%1“ kann nicht verwendet werden.&lt;/b&gt;&lt;p&gt;Versuchen Sie es mit einem anderen Namen, mit weniger Zeichen oder ohne Satzzeichen.</translation>
    </message>
</context>
<context>
    <name>RenameCommand</name>
    <message>
        <source>&amp;Undo &quot;%1&quot; → &quot;%2&quot;</source>
        <translation>&amp;Rückgängig: „%1“ → „%2“</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Wiederherstellen: Umbenennen</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; has been taken by another file since.</source>
        <translation>Das Umbenennen kann nicht rückgängig gemacht werden: „%1“ ist inzwischen von einer anderen Datei belegt.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; is no longer the file that was renamed to that name.</source>
        <translation>Das Umbenennen kann nicht rückgängig gemacht werden: „%1“ ist nicht mehr die Datei, die diesen Namen bekommen hat.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: %1</source>
        <translation>Das Umbenennen kann nicht rückgängig gemacht werden: %1</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; has been taken by another file since.</source>
        <translation>Das Umbenennen kann nicht wiederholt werden: „%1“ ist inzwischen von einer anderen Datei belegt.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; is no longer the file that was renamed.</source>
        <translation>Das Umbenennen kann nicht wiederholt werden: „%1“ ist nicht mehr die Datei, die umbenannt wurde.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: %1</source>
        <translation>Das Umbenennen kann nicht wiederholt werden: %1</translation>
    </message>
</context>
<context>
    <name>RenameFlow</name>
    <message>
        <source>%1 + 1 companion file</source>
        <translation>%1 + 1 Begleitdatei</translation>
    </message>
    <message>
        <source>%1 + %2 companion files</source>
        <translation>%1 + %2 Begleitdateien</translation>
    </message>
    <message>
        <source>%1 (the photo records no date taken)</source>
        <translation>%1 (das Foto enthält kein Aufnahmedatum)</translation>
    </message>
    <message>
        <source>%1 — no extension</source>
        <translation>%1 — ohne Dateiendung</translation>
    </message>
    <message>
        <source>%1 — the photo&apos;s extension is %2</source>
        <translation>%1 — das Foto hat die Endung %2</translation>
    </message>
    <message>
        <source>The list was cleared. %1 brings it back.</source>
        <translation>Die Liste wurde geleert. Mit %1 holen Sie sie zurück.</translation>
    </message>
    <message>
        <source>Não foi possível renomear! Verifique se você não digitou um nome de arquivo inválido (não pode usar barra nem dois pontos). Em alguns casos pode ser problema com caracteres em Unicode no caminho do arquivo.</source>
        <translation>Umbenennen nicht möglich! Prüfen Sie, ob Sie einen ungültigen Dateinamen eingegeben haben (Schrägstriche und Doppelpunkte sind nicht erlaubt). In manchen Fällen liegt es an Unicode-Zeichen im Dateipfad.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Rückgängig: Umbenennen</translation>
    </message>
    <message>
        <source>Video, %1</source>
        <translation>Video, %1</translation>
    </message>
    <message>
        <source>%1 — video, %2</source>
        <translation>%1 — Video, %2</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Wiederherstellen: Umbenennen</translation>
    </message>
    <message>
        <source>%1 + %2</source>
        <comment>the new name, then the new names of the companion files going along</comment>
        <translation>%1 + %2</translation>
    </message>
</context>
<context>
    <name>RenamedPhotosDialog</name>
    <message>
        <source>&amp;Undo the chosen renames</source>
        <translation>Ausgewählte Umbenennungen &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Renamed photos</source>
        <translation>Umbenannte Fotos</translation>
    </message>
    <message>
        <source>Old name</source>
        <translation>Alter Name</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Neuer Name</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
</context>
<context>
    <name>Renamer</name>
    <message>
        <source>&quot;%1&quot; could not be renamed to &quot;%2&quot;: %3</source>
        <translation>„%1“ konnte nicht in „%2“ umbenannt werden: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is now &quot;%2&quot;.</source>
        <translation>„%1“ konnte nicht zurückbenannt werden und heißt jetzt „%2“.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; would both be named &quot;%3&quot;, so nothing was renamed.</source>
        <translation>„%1“ und „%2“ würden beide „%3“ heißen, daher wurde nichts umbenannt.</translation>
    </message>
    <message>
        <source>No free name is left</source>
        <translation>Kein freier Name mehr verfügbar</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>&quot;%1&quot; is on a file system without a trash you can use, so nothing was moved to the trash.</source>
        <translation>„%1“ liegt auf einem Dateisystem ohne Papierkorb, den Sie benutzen können, daher wurde nichts in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is full, so nothing was moved to the trash.</source>
        <translation>Der Papierkorb „%1“ ist voll, daher wurde nichts in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; cannot be written, so nothing was moved to the trash.</source>
        <translation>In den Papierkorb „%1“ kann nicht geschrieben werden, daher wurde nichts in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be moved to the trash, so nothing was moved.</source>
        <translation>„%1“ konnte nicht in den Papierkorb verschoben werden, daher wurde nichts verschoben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so nothing was moved to the trash.</source>
        <translation>„%1“ hat sich geändert, seit es angezeigt wurde, daher wurde nichts in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there, so nothing was moved to the trash.</source>
        <translation>„%1“ ist nicht mehr da, daher wurde nichts in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, so nothing was moved to the trash.</source>
        <translation>„%1“ ist ein Ordner, daher wurde nichts in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is on another file system than &quot;%2&quot;, so nothing was moved to the trash.</source>
        <translation>Der Papierkorb „%1“ liegt auf einem anderen Dateisystem als „%2“, daher wurde nichts in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>No free name is left in the trash.</source>
        <translation>Im Papierkorb ist kein freier Name mehr übrig.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is in the trash as &quot;%2&quot;.</source>
        <translation>„%1“ konnte nicht zurückgeholt werden und liegt als „%2“ im Papierkorb.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is taken, so nothing was brought back from the trash.</source>
        <translation>Der Name „%1“ ist vergeben, daher wurde nichts aus dem Papierkorb zurückgeholt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in the trash, so nothing was brought back.</source>
        <translation>„%1“ ist nicht mehr im Papierkorb, daher wurde nichts zurückgeholt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be brought back from the trash, so nothing was brought back.</source>
        <translation>„%1“ konnte nicht aus dem Papierkorb zurückgeholt werden, daher wurde nichts zurückgeholt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back from the trash and could not return to it.</source>
        <translation>„%1“ ist aus dem Papierkorb zurück und konnte nicht wieder hinein.</translation>
    </message>
</context>
<context>
    <name>TrashCommand</name>
    <message>
        <source>&amp;Undo moving &quot;%1&quot; to the trash</source>
        <translation>&amp;Rückgängig: „%1“ in den Papierkorb</translation>
    </message>
    <message>
        <source>&amp;Redo move to trash</source>
        <translation>&amp;Wiederherstellen: In den Papierkorb</translation>
    </message>
    <message>
        <source>In the trash</source>
        <translation>Im Papierkorb</translation>
    </message>
</context>
<context>
    <name>WebAddresses</name>
    <message>
        <source>www.tarsin.example</source>
        <translation>www.tarsin.example</translation>
    </message>
    <message>
        <source>Olvo on the web</source>
        <translation>Olvo im Web</translation>
    </message>
</context>
</TS>
