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
        <source>No web browser could be opened. The page is at:
%1</source>
        <translation>Es konnte kein Webbrowser geöffnet werden. Die Seite finden Sie unter:
%1</translation>
    </message>
    <message>
        <source>Ops...</source>
        <translation>Hoppla...</translation>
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
        <translation>Diese Datei besteht fast nur aus leerem Raum und enthält daher kein Bild.</translation>
    </message>
    <message>
        <source>This file is too large to show.</source>
        <translation>Diese Datei ist zu groß, um sie anzuzeigen.</translation>
    </message>
    <message>
        <source>This picture is %1 x %2 pixels, too large to show.</source>
        <translation>Dieses Bild hat %1 x %2 Pixel und ist zu groß, um es anzuzeigen.</translation>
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
        <translation>Unbekannte Dateiendung für Bilder</translation>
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
        <translation>sein Aufbau überschreitet die Grenzen</translation>
    </message>
    <message>
        <source>JPEG XL error</source>
        <translation>JPEG-XL-Fehler</translation>
    </message>
    <message>
        <source>This camera RAW file cannot be read: %1</source>
        <translation>Diese RAW-Datei einer Kamera kann nicht gelesen werden: %1</translation>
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
        <source>This video cannot be read: %1</source>
        <translation>Dieses Video kann nicht gelesen werden: %1</translation>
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
</context>
<context>
    <name>PlaceholderPicture</name>
    <message>
        <source>1: Click List menu &gt; Add images</source>
        <translation>1: Im Menü Liste auf Bilder hinzufügen klicken</translation>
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
        <source>&amp;Undo clear list</source>
        <translation>&amp;Rückgängig: Liste leeren</translation>
    </message>
    <message>
        <source>&amp;Undo load list</source>
        <translation>&amp;Rückgängig: Liste laden</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Rückgängig: Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Undo &quot;%1&quot; → &quot;%2&quot;</source>
        <translation>&amp;Rückgängig: „%1“ → „%2“</translation>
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
        <source>%1 + %2</source>
        <comment>the new name, then the new names of the companion files going along</comment>
        <translation>%1 + %2</translation>
    </message>
</context>
<context>
    <name>RenameHistory</name>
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
        <translation>Es ist kein freier Name mehr übrig</translation>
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
