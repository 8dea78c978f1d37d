<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Made in Brazil</source>
        <translation>Fait au Brésil</translation>
    </message>
</context>
<context>
    <name>DecodeWorker</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>Ops...</source>
        <translation>Oups...</translation>
    </message>
    <message>
        <source>No web browser could be opened.
The page is at:
%1</source>
        <translation>Aucun navigateur web n&apos;a pu être ouvert.
La page se trouve à l&apos;adresse&#xa0;:
%1</translation>
    </message>
</context>
<context>
    <name>FailureGuard</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>How to use %1</source>
        <translation>Comment utiliser %1</translation>
    </message>
    <message>
        <source>Add photos with %1 or the button of that name, or drop files or folders on the window.</source>
        <translation>Ajoutez des photos avec %1 ou le bouton du même nom, ou déposez des fichiers ou des dossiers sur la fenêtre.</translation>
    </message>
    <message>
        <source>The first photo is shown, its name selected in the name box. Type the new name and press Return: the photo is renamed in its own folder, and the next one is shown, its name ready to be typed over.</source>
        <translation>La première photo s&apos;affiche, son nom sélectionné dans la case du nom. Tapez le nouveau nom et appuyez sur Entrée&#xa0;: la photo est renommée dans son dossier, et la suivante s&apos;affiche aussitôt, son nom prêt à être remplacé.</translation>
    </message>
    <message>
        <source>The line along the bottom of the photo shows the exact name Return will give. It turns amber when the name would lose or change the photo&apos;s extension, or cannot be used.</source>
        <translation>La ligne au bas de la photo indique le nom exact que donnera Entrée. Elle devient orange quand le nom ferait perdre ou changer l&apos;extension de la photo, ou qu&apos;il ne peut pas être utilisé.</translation>
    </message>
    <message>
        <source>Prefix and Suffix are put before and after every name until you change them. When a name is taken, _1, _2 and so on go before the extension: no file is ever replaced.</source>
        <translation>Le préfixe et le suffixe s&apos;ajoutent avant et après chaque nom jusqu&apos;à ce que vous les changiez. Quand un nom est déjà pris, _1, _2, etc. sont insérés avant l&apos;extension&#xa0;: aucun fichier n&apos;est jamais remplacé.</translation>
    </message>
    <message>
        <source>The names typed earlier in this run are offered under the name box: Down and Up choose one, and Return takes it.</source>
        <translation>Les noms déjà tapés pendant cette session sont proposés sous la case du nom&#xa0;: les flèches Bas et Haut en choisissent un, et Entrée le valide.</translation>
    </message>
    <message>
        <source>Earlier names</source>
        <translation>Noms déjà utilisés</translation>
    </message>
    <message>
        <source>Page Down and Page Up in the name box show the next and the previous photo. A name typed and left comes back when its photo is shown again; %1 keeps the list for later, and %2 takes it up again.</source>
        <translation>Page suivante et Page précédente, dans la case du nom, affichent la photo suivante et la précédente. Un nom tapé puis laissé revient quand sa photo s&apos;affiche de nouveau&#xa0;; %1 garde la liste pour plus tard, et %2 la reprend.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>To look closer, %1 and %2 in the name box zoom in and out, and %3 fits the photo again. Over the photo the wheel zooms, a double-click shows it at 100 %, and dragging moves it.</source>
        <translation>Pour regarder de plus près, %1 et %2 dans la case du nom zooment et dézooment, et %3 ajuste de nouveau la photo. Sur la photo, la molette zoome, un double-clic l&apos;affiche à 100&#xa0;%, et un glisser la déplace.</translation>
    </message>
    <message>
        <source>The date taken</source>
        <translation>La date de prise de vue</translation>
    </message>
    <message>
        <source>With %1 each name begins with the day the photo was taken, as the photo records it. A photo that records no date keeps the name as typed.</source>
        <translation>Avec %1, chaque nom commence par le jour où la photo a été prise, tel que la photo l&apos;enregistre. Une photo qui n&apos;enregistre aucune date garde le nom tel qu&apos;il a été tapé.</translation>
    </message>
    <message>
        <source>Companion files</source>
        <translation>Fichiers associés</translation>
    </message>
    <message>
        <source>With %1 the files that belong to a photo get its new name with it, all or none: its sidecar files (.xmp, .pp3, .dop), the other pictures of the same shot (a JPEG beside its RAW file) and a phone&apos;s live-photo video.</source>
        <translation>Avec %1, les fichiers qui accompagnent une photo prennent son nouveau nom avec elle, tous ou aucun&#xa0;: ses fichiers annexes (.xmp, .pp3, .dop), les autres images de la même prise de vue (un JPEG à côté de son fichier RAW) et la vidéo d&apos;une photo animée prise au téléphone.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%1 puts the photo back under its old name and in the list, and %2 renames it again. %3 lists the renames of this run; any of them can be undone from there.</source>
        <translation>%1 rend à la photo son ancien nom et sa place dans la liste, et %2 la renomme de nouveau. %3 liste les renommages de cette session&#xa0;; chacun peut y être annulé.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Rename the photo and show the next one</source>
        <translation>Renommer la photo et afficher la suivante</translation>
    </message>
    <message>
        <source>Next and previous photo</source>
        <translation>Photo suivante et précédente</translation>
    </message>
    <message>
        <source>Zoom in, zoom out, fit the photo</source>
        <translation>Zoomer, dézoomer, ajuster la photo</translation>
    </message>
    <message>
        <source>Close a menu and go back to the name box</source>
        <translation>Fermer un menu et revenir à la case du nom</translation>
    </message>
    <message>
        <source>More help on the web: %1</source>
        <translation>Plus d&apos;aide sur le web&#xa0;: %1</translation>
    </message>
    <message>
        <source>The trash</source>
        <translation>La corbeille</translation>
    </message>
    <message>
        <source>%1 sends the photo on screen, with its companion files, to the desktop&apos;s trash and shows the next one. %2 brings them back: nothing is ever deleted.</source>
        <translation>%1 met la photo affichée, avec ses fichiers associés, à la corbeille du bureau et affiche la suivante. %2 les rapporte&#xa0;: rien n&apos;est jamais supprimé.</translation>
    </message>
</context>
<context>
    <name>ListChangeCommand</name>
    <message>
        <source>&amp;Undo load list</source>
        <translation>Ann&amp;uler le chargement de la liste</translation>
    </message>
    <message>
        <source>&amp;Undo clear list</source>
        <translation>Ann&amp;uler le vidage de la liste</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Impossible d&apos;ouvrir le fichier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list file: a list file holds one path on each line.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier de liste&#xa0;: un fichier de liste contient un chemin par ligne.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erreur de lecture</translation>
    </message>
    <message>
        <source>The list cannot be saved: the path &quot;%1&quot; cannot stand on a line of its own.</source>
        <translation>Impossible d&apos;enregistrer la liste&#xa0;: le chemin «&#xa0;%1&#xa0;» ne peut pas tenir seul sur une ligne.</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;</source>
        <translation>Impossible de créer le fichier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d&apos;écriture</translation>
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
        <translation>&amp;Ajouter des images...</translation>
    </message>
    <message>
        <source>Add folder...</source>
        <translation>Ajouter un dossier...</translation>
    </message>
    <message>
        <source>&amp;Save list...</source>
        <translation>&amp;Enregistrer la liste...</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>&amp;Charger une liste...</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>Ann&amp;uler le renommage</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Refaire le renommage</translation>
    </message>
    <message>
        <source>Renamed &amp;photos...</source>
        <translation>&amp;Photos renommées...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Paramètres</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Vider la liste</translation>
    </message>
    <message>
        <source>&amp;Maintain aspect ratio</source>
        <translation>&amp;Conserver les proportions</translation>
    </message>
    <message>
        <source>Adjust image (to fit the entire screen)</source>
        <translation>Ajuster l&apos;image (pour remplir tout l&apos;écran)</translation>
    </message>
    <message>
        <source>Delete from the list the ready images</source>
        <translation>Retirer de la liste les images terminées</translation>
    </message>
    <message>
        <source>&amp;Replace space with underscore (_)</source>
        <translation>&amp;Remplacer les espaces par des tirets bas (_)</translation>
    </message>
    <message>
        <source>Rename c&amp;ompanion files too</source>
        <translation>Renommer aussi les fichiers &amp;associés</translation>
    </message>
    <message>
        <source>Start names with the &amp;date taken</source>
        <translation>Commencer les noms par la &amp;date de prise de vue</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>À &amp;propos de %1</translation>
    </message>
    <message>
        <source>&amp;How to use...</source>
        <translation>&amp;Mode d&apos;emploi...</translation>
    </message>
    <message>
        <source>&amp;Tarsin</source>
        <translation>&amp;Tarsin</translation>
    </message>
    <message>
        <source>Move to trash</source>
        <translation>Mettre à la corbeille</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ops...</source>
        <translation>Oups...</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Fichiers texte (*.txt)|*.txt|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>Done:)</source>
        <translation>Terminé&#xa0;:)</translation>
    </message>
    <message>
        <source>Go!</source>
        <translation>Renommer</translation>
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
        <translation>Préfixe&#xa0;:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>Suffixe&#xa0;:</translation>
    </message>
    <message>
        <source>Add images...</source>
        <translation>Ajouter des images...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Préfixe</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Suffixe</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Previous photo</source>
        <translation>Photo précédente</translation>
    </message>
    <message>
        <source>Next photo</source>
        <translation>Photo suivante</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
</context>
<context>
    <name>NameRules</name>
    <message>
        <source>A file name cannot hold &quot;/&quot;: &quot;%1&quot; would move the photo out of its folder.</source>
        <translation>Un nom de fichier ne peut pas contenir «&#xa0;/&#xa0;»&#xa0;: «&#xa0;%1&#xa0;» déplacerait la photo hors de son dossier.</translation>
    </message>
    <message>
        <source>A file name cannot hold the NUL character.</source>
        <translation>Un nom de fichier ne peut pas contenir le caractère NUL.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a file name: it stands for a folder.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être un nom de fichier&#xa0;: il désigne un dossier.</translation>
    </message>
</context>
<context>
    <name>NamingSession</name>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be renamed.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier et ne peut donc pas être renommé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not renamed. It is shown again: check the photo and press Return again.</source>
        <translation>«&#xa0;%1&#xa0;» a changé depuis son affichage et n&apos;a donc pas été renommé. Il est affiché de nouveau&#xa0;: vérifiez la photo et appuyez encore sur Entrée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be moved to the trash.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un fichier et ne peut donc pas être mis à la corbeille.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not moved to the trash. It is shown again: check the photo and try again.</source>
        <translation>«&#xa0;%1&#xa0;» a changé depuis son affichage et n&apos;a donc pas été mis à la corbeille. Il est affiché de nouveau&#xa0;: vérifiez la photo et réessayez.</translation>
    </message>
</context>
<context>
    <name>PhotoIntake</name>
    <message>
        <source>Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*</source>
        <translation>Fichiers image (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|Tous les fichiers (attention&#xa0;!)|*</translation>
    </message>
    <message>
        <source>All supported pictures</source>
        <translation>Toutes les images prises en charge</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be found, so it was not listed.</source>
        <translation>«&#xa0;%1&#xa0;» est introuvable et n&apos;a donc pas été ajouté à la liste.</translation>
    </message>
    <message>
        <source>%1 of the files given could not be found, so they were not listed.</source>
        <translation>%1 des fichiers indiqués sont introuvables et n&apos;ont donc pas été ajoutés à la liste.</translation>
    </message>
    <message>
        <source>Ops...</source>
        <translation>Oups...</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vidéos</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>The picture is no longer wanted.</source>
        <translation>L&apos;image n&apos;est plus demandée.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erreur de lecture</translation>
    </message>
    <message>
        <source>This file is mostly empty space, so it holds no picture.</source>
        <translation>Ce fichier est presque entièrement vide&#xa0;: il ne contient aucune image.</translation>
    </message>
    <message>
        <source>This file is too large to show.</source>
        <translation>Ce fichier est trop volumineux pour être affiché.</translation>
    </message>
    <message>
        <source>This picture is %1 x %2 pixels, too large to show.</source>
        <translation>Cette image fait %1 x %2 pixels, elle est trop grande pour être affichée.</translation>
    </message>
    <message>
        <source>JPEG error</source>
        <translation>Erreur JPEG</translation>
    </message>
    <message>
        <source>This picture claims %1 x %2 pixels, more than its file can hold.</source>
        <translation>Cette image annonce %1 x %2 pixels, plus que son fichier ne peut en contenir.</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Impossible d&apos;ouvrir le fichier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Unknown picture extension</source>
        <translation>Extension d&apos;image inconnue</translation>
    </message>
    <message>
        <source>Wrong image format</source>
        <translation>Format d&apos;image incorrect</translation>
    </message>
    <message>
        <source>This icon lists parts that its file does not hold.</source>
        <translation>Cette icône annonce des parties que son fichier ne contient pas.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read: %1</source>
        <translation>Impossible de lire cette image HEIF&#xa0;: %1</translation>
    </message>
    <message>
        <source>This system has no AV1 decoder, so AVIF pictures cannot be shown.</source>
        <translation>Ce système n&apos;a pas de décodeur AV1&#xa0;: les images AVIF ne peuvent pas être affichées.</translation>
    </message>
    <message>
        <source>This system has no HEVC decoder, so HEIC pictures cannot be shown.</source>
        <translation>Ce système n&apos;a pas de décodeur HEVC&#xa0;: les images HEIC ne peuvent pas être affichées.</translation>
    </message>
    <message>
        <source>This HEIF picture has no size.</source>
        <translation>Cette image HEIF n&apos;a pas de taille.</translation>
    </message>
    <message>
        <source>no pixels were decoded</source>
        <translation>aucun pixel n&apos;a été décodé</translation>
    </message>
    <message>
        <source>its layout is out of bounds</source>
        <translation>sa structure dépasse les limites</translation>
    </message>
    <message>
        <source>JPEG XL error</source>
        <translation>Erreur JPEG XL</translation>
    </message>
    <message>
        <source>%1 was built for another version of the program</source>
        <translation>%1 a été compilé pour une autre version du programme</translation>
    </message>
    <message>
        <source>This video file is empty.</source>
        <translation>Ce fichier vidéo est vide.</translation>
    </message>
    <message>
        <source>This video takes too long to read.</source>
        <translation>La lecture de cette vidéo prend trop de temps.</translation>
    </message>
    <message>
        <source>This video holds no picture to show.</source>
        <translation>Cette vidéo ne contient aucune image à afficher.</translation>
    </message>
    <message>
        <source>This video&apos;s codec cannot be shown.</source>
        <translation>Le codec de cette vidéo ne peut pas être affiché.</translation>
    </message>
    <message>
        <source>This video&apos;s frames cannot be converted.</source>
        <translation>Les images de cette vidéo ne peuvent pas être converties.</translation>
    </message>
    <message>
        <source>This picture cannot be read.</source>
        <translation>Impossible de lire cette image.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read.</source>
        <translation>Impossible de lire cette image HEIF.</translation>
    </message>
    <message>
        <source>This camera RAW file cannot be read.</source>
        <translation>Impossible de lire ce fichier RAW d&apos;appareil photo.</translation>
    </message>
    <message>
        <source>This video cannot be read.</source>
        <translation>Impossible de lire cette vidéo.</translation>
    </message>
</context>
<context>
    <name>PlaceholderPicture</name>
    <message>
        <source>1: Click List menu &gt; Add images</source>
        <translation>1&#xa0;: Cliquez sur le menu Liste &gt; Ajouter des images</translation>
    </message>
    <message>
        <source>2: Select first image, type the new name and press RETURN</source>
        <translation>2&#xa0;: Sélectionnez la première image, tapez le nouveau nom et appuyez sur ENTRÉE</translation>
    </message>
    <message>
        <source>3: Next image now. Just type and press return...</source>
        <translation>3&#xa0;: Voici l&apos;image suivante. Tapez, puis appuyez sur Entrée...</translation>
    </message>
    <message>
        <source>4: Repeat this until all images are done. So easy!</source>
        <translation>4&#xa0;: Recommencez jusqu&apos;à la dernière image. C&apos;est tout simple&#xa0;!</translation>
    </message>
    <message>
        <source>You can type the same name for as many images as you want. Numbers will be added to the end of the name.</source>
        <translation>Vous pouvez taper le même nom pour autant d&apos;images que vous le souhaitez. Des numéros seront ajoutés à la fin du nom.</translation>
    </message>
    <message>
        <source>You can set a prefix and a suffix (optional), so you don&apos;t have to type everytime the same text.</source>
        <translation>Vous pouvez définir un préfixe et un suffixe (facultatifs) pour ne pas avoir à taper chaque fois le même texte.</translation>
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
        <translation>Olvo Photo Renamer est réalisé par Tarsin.</translation>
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
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Dossier de fichiers</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Raccourci</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier non valide</translation>
    </message>
    <message>
        <source>&lt;b&gt;The name &quot;%1&quot; cannot be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuation marks.</source>
        <translation>&lt;b&gt;Le nom «&#xa0;%1&#xa0;» ne peut pas être utilisé.&lt;/b&gt;&lt;p&gt;Essayez un autre nom, plus court ou sans signes de ponctuation.</translation>
    </message>
</context>
<context>
    <name>RenameCommand</name>
    <message>
        <source>&amp;Undo &quot;%1&quot; → &quot;%2&quot;</source>
        <translation>Ann&amp;uler «&#xa0;%1&#xa0;» → «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Refaire le renommage</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; has been taken by another file since.</source>
        <translation>Impossible d&apos;annuler le renommage&#xa0;: «&#xa0;%1&#xa0;» a été pris depuis par un autre fichier.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; is no longer the file that was renamed to that name.</source>
        <translation>Impossible d&apos;annuler le renommage&#xa0;: «&#xa0;%1&#xa0;» n&apos;est plus le fichier qui a reçu ce nom.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: %1</source>
        <translation>Impossible d&apos;annuler le renommage&#xa0;: %1</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; has been taken by another file since.</source>
        <translation>Impossible de refaire le renommage&#xa0;: «&#xa0;%1&#xa0;» a été pris depuis par un autre fichier.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; is no longer the file that was renamed.</source>
        <translation>Impossible de refaire le renommage&#xa0;: «&#xa0;%1&#xa0;» n&apos;est plus le fichier qui a été renommé.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: %1</source>
        <translation>Impossible de refaire le renommage&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>RenameFlow</name>
    <message>
        <source>%1 + 1 companion file</source>
        <translation>%1 + 1 fichier associé</translation>
    </message>
    <message>
        <source>%1 + %2 companion files</source>
        <translation>%1 + %2 fichiers associés</translation>
    </message>
    <message>
        <source>%1 (the photo records no date taken)</source>
        <translation>%1 (la photo n&apos;indique pas de date de prise de vue)</translation>
    </message>
    <message>
        <source>%1 — no extension</source>
        <translation>%1 — sans extension</translation>
    </message>
    <message>
        <source>%1 — the photo&apos;s extension is %2</source>
        <translation>%1 — l&apos;extension de la photo est %2</translation>
    </message>
    <message>
        <source>The list was cleared. %1 brings it back.</source>
        <translation>La liste a été vidée. %1 la rétablit.</translation>
    </message>
    <message>
        <source>Não foi possível renomear! Verifique se você não digitou um nome de arquivo inválido (não pode usar barra nem dois pontos). Em alguns casos pode ser problema com caracteres em Unicode no caminho do arquivo.</source>
        <translation>Impossible de renommer&#xa0;! Vérifiez que vous n&apos;avez pas tapé un nom de fichier non valide (les barres obliques et les deux-points sont interdits). Dans certains cas, le problème peut venir de caractères Unicode dans le chemin du fichier.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>Ann&amp;uler le renommage</translation>
    </message>
    <message>
        <source>Video, %1</source>
        <translation>Vidéo, %1</translation>
    </message>
    <message>
        <source>%1 — video, %2</source>
        <translation>%1 — vidéo, %2</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Refaire le renommage</translation>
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
        <translation>Ann&amp;uler les renommages choisis</translation>
    </message>
    <message>
        <source>Renamed photos</source>
        <translation>Photos renommées</translation>
    </message>
    <message>
        <source>Old name</source>
        <translation>Ancien nom</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Nouveau nom</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
</context>
<context>
    <name>Renamer</name>
    <message>
        <source>&quot;%1&quot; could not be renamed to &quot;%2&quot;: %3</source>
        <translation>Impossible de renommer «&#xa0;%1&#xa0;» en «&#xa0;%2&#xa0;»&#xa0;: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is now &quot;%2&quot;.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu reprendre son nom et s&apos;appelle maintenant «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; would both be named &quot;%3&quot;, so nothing was renamed.</source>
        <translation>«&#xa0;%1&#xa0;» et «&#xa0;%2&#xa0;» porteraient tous deux le nom «&#xa0;%3&#xa0;»&#xa0;: rien n&apos;a donc été renommé.</translation>
    </message>
    <message>
        <source>No free name is left</source>
        <translation>Il ne reste aucun nom libre</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>&quot;%1&quot; is on a file system without a trash you can use, so nothing was moved to the trash.</source>
        <translation>«&#xa0;%1&#xa0;» est sur un système de fichiers sans corbeille utilisable&#xa0;: rien n&apos;a donc été mis à la corbeille.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is full, so nothing was moved to the trash.</source>
        <translation>La corbeille «&#xa0;%1&#xa0;» est pleine&#xa0;: rien n&apos;a donc été mis à la corbeille.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; cannot be written, so nothing was moved to the trash.</source>
        <translation>La corbeille «&#xa0;%1&#xa0;» n&apos;est pas accessible en écriture&#xa0;: rien n&apos;a donc été mis à la corbeille.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be moved to the trash, so nothing was moved.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu être mis à la corbeille&#xa0;: rien n&apos;a donc été déplacé.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so nothing was moved to the trash.</source>
        <translation>«&#xa0;%1&#xa0;» a changé depuis son affichage&#xa0;: rien n&apos;a donc été mis à la corbeille.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there, so nothing was moved to the trash.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est plus là&#xa0;: rien n&apos;a donc été mis à la corbeille.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, so nothing was moved to the trash.</source>
        <translation>«&#xa0;%1&#xa0;» est un dossier&#xa0;: rien n&apos;a donc été mis à la corbeille.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is on another file system than &quot;%2&quot;, so nothing was moved to the trash.</source>
        <translation>La corbeille «&#xa0;%1&#xa0;» est sur un autre système de fichiers que «&#xa0;%2&#xa0;»&#xa0;: rien n&apos;a donc été mis à la corbeille.</translation>
    </message>
    <message>
        <source>No free name is left in the trash.</source>
        <translation>Il ne reste aucun nom libre dans la corbeille.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is in the trash as &quot;%2&quot;.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu être remis en place et se trouve dans la corbeille sous le nom «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is taken, so nothing was brought back from the trash.</source>
        <translation>Le nom «&#xa0;%1&#xa0;» est pris&#xa0;: rien n&apos;a donc été restauré depuis la corbeille.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in the trash, so nothing was brought back.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est plus dans la corbeille&#xa0;: rien n&apos;a donc été restauré.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be brought back from the trash, so nothing was brought back.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;a pas pu être restauré depuis la corbeille&#xa0;: rien n&apos;a donc été restauré.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back from the trash and could not return to it.</source>
        <translation>«&#xa0;%1&#xa0;» est sorti de la corbeille et n&apos;a pas pu y retourner.</translation>
    </message>
</context>
<context>
    <name>TrashCommand</name>
    <message>
        <source>&amp;Undo moving &quot;%1&quot; to the trash</source>
        <translation>Ann&amp;uler la mise à la corbeille de «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>&amp;Redo move to trash</source>
        <translation>&amp;Refaire la mise à la corbeille</translation>
    </message>
    <message>
        <source>In the trash</source>
        <translation>Dans la corbeille</translation>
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
        <translation>Olvo sur le web</translation>
    </message>
</context>
</TS>
