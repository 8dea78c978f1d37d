<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Made in Brazil</source>
        <translation>Hecho en Brasil</translation>
    </message>
</context>
<context>
    <name>DecodeWorker</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>Ops...</source>
        <translation>Vaya...</translation>
    </message>
    <message>
        <source>No web browser could be opened.
The page is at:
%1</source>
        <translation>No se ha podido abrir ningún navegador web.
La página está en:
%1</translation>
    </message>
</context>
<context>
    <name>FailureGuard</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>How to use %1</source>
        <translation>Cómo usar %1</translation>
    </message>
    <message>
        <source>Add photos with %1 or the button of that name, or drop files or folders on the window.</source>
        <translation>Añada fotos con %1 o con el botón del mismo nombre, o arrastre archivos o carpetas a la ventana.</translation>
    </message>
    <message>
        <source>The first photo is shown, its name selected in the name box. Type the new name and press Return: the photo is renamed in its own folder, and the next one is shown, its name ready to be typed over.</source>
        <translation>Se muestra la primera foto, con su nombre seleccionado en la casilla del nombre. Escriba el nombre nuevo y pulse Intro: la foto se renombra en su propia carpeta y aparece la siguiente, con su nombre listo para escribir encima.</translation>
    </message>
    <message>
        <source>The line along the bottom of the photo shows the exact name Return will give. It turns amber when the name would lose or change the photo&apos;s extension, or cannot be used.</source>
        <translation>La línea de la parte inferior de la foto muestra el nombre exacto que dará Intro. Se vuelve ámbar cuando el nombre perdería o cambiaría la extensión de la foto, o cuando no se puede usar.</translation>
    </message>
    <message>
        <source>Prefix and Suffix are put before and after every name until you change them. When a name is taken, _1, _2 and so on go before the extension: no file is ever replaced.</source>
        <translation>El prefijo y el sufijo se ponen delante y detrás de cada nombre hasta que los cambie. Si un nombre ya existe, se añade _1, _2, etc. antes de la extensión: nunca se reemplaza ningún archivo.</translation>
    </message>
    <message>
        <source>The names typed earlier in this run are offered under the name box: Down and Up choose one, and Return takes it.</source>
        <translation>Los nombres escritos antes en esta sesión se proponen bajo la casilla del nombre: las flechas abajo y arriba eligen uno, e Intro lo acepta.</translation>
    </message>
    <message>
        <source>Earlier names</source>
        <translation>Nombres anteriores</translation>
    </message>
    <message>
        <source>Page Down and Page Up in the name box show the next and the previous photo. A name typed and left comes back when its photo is shown again; %1 keeps the list for later, and %2 takes it up again.</source>
        <translation>Av Pág y Re Pág en la casilla del nombre muestran la foto siguiente y la anterior. Un nombre escrito y abandonado vuelve cuando su foto se muestra de nuevo; %1 guarda la lista para más tarde y %2 la recupera.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>To look closer, %1 and %2 in the name box zoom in and out, and %3 fits the photo again. Over the photo the wheel zooms, a double-click shows it at 100 %, and dragging moves it.</source>
        <translation>Para ver más de cerca, %1 y %2 en la casilla del nombre acercan y alejan, y %3 vuelve a ajustar la foto. Sobre la foto, la rueda del ratón acerca y aleja, un doble clic la muestra al 100 % y arrastrar la desplaza.</translation>
    </message>
    <message>
        <source>The date taken</source>
        <translation>La fecha de la foto</translation>
    </message>
    <message>
        <source>With %1 each name begins with the day the photo was taken, as the photo records it. A photo that records no date keeps the name as typed.</source>
        <translation>Con %1, cada nombre empieza por el día en que se tomó la foto, tal como la foto lo registra. Una foto que no registra ninguna fecha conserva el nombre tal como se escribió.</translation>
    </message>
    <message>
        <source>Companion files</source>
        <translation>Archivos asociados</translation>
    </message>
    <message>
        <source>With %1 the files that belong to a photo get its new name with it, all or none: its sidecar files (.xmp, .pp3, .dop), the other pictures of the same shot (a JPEG beside its RAW file) and a phone&apos;s live-photo video.</source>
        <translation>Con %1, los archivos que pertenecen a una foto reciben su nombre nuevo con ella, todos o ninguno: sus archivos complementarios (.xmp, .pp3, .dop), las demás imágenes de la misma toma (un JPEG junto a su archivo RAW) y el vídeo de una foto en movimiento del móvil.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>%1 puts the photo back under its old name and in the list, and %2 renames it again. %3 lists the renames of this run; any of them can be undone from there.</source>
        <translation>%1 devuelve la foto a su nombre anterior y a la lista, y %2 vuelve a cambiarle el nombre. %3 enumera los cambios de nombre de esta sesión; cualquiera de ellos se puede deshacer desde allí.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Rename the photo and show the next one</source>
        <translation>Renombrar la foto y mostrar la siguiente</translation>
    </message>
    <message>
        <source>Next and previous photo</source>
        <translation>Foto siguiente y anterior</translation>
    </message>
    <message>
        <source>Zoom in, zoom out, fit the photo</source>
        <translation>Acercar, alejar, ajustar la foto</translation>
    </message>
    <message>
        <source>Close a menu and go back to the name box</source>
        <translation>Cerrar un menú y volver a la casilla del nombre</translation>
    </message>
    <message>
        <source>More help on the web: %1</source>
        <translation>Más ayuda en la web: %1</translation>
    </message>
    <message>
        <source>The trash</source>
        <translation>La papelera</translation>
    </message>
    <message>
        <source>%1 sends the photo on screen, with its companion files, to the desktop&apos;s trash and shows the next one. %2 brings them back: nothing is ever deleted.</source>
        <translation>%1 envía la foto en pantalla, con sus archivos asociados, a la papelera del escritorio y muestra la siguiente. %2 los recupera: nunca se borra nada.</translation>
    </message>
</context>
<context>
    <name>ListChangeCommand</name>
    <message>
        <source>&amp;Undo load list</source>
        <translation>&amp;Deshacer la carga de la lista</translation>
    </message>
    <message>
        <source>&amp;Undo clear list</source>
        <translation>&amp;Deshacer el vaciado de la lista</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>No se puede abrir el archivo «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list file: a list file holds one path on each line.</source>
        <translation>«%1» no es un archivo de lista: un archivo de lista contiene una ruta en cada línea.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Error de lectura</translation>
    </message>
    <message>
        <source>The list cannot be saved: the path &quot;%1&quot; cannot stand on a line of its own.</source>
        <translation>No se puede guardar la lista: la ruta «%1» no se puede escribir sola en una línea.</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;</source>
        <translation>No se puede crear el archivo «%1»</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Error de escritura</translation>
    </message>
</context>
<context>
    <name>MainMenus</name>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Lista</translation>
    </message>
    <message>
        <source>&amp;Add images...</source>
        <translation>&amp;Añadir imágenes...</translation>
    </message>
    <message>
        <source>Add folder...</source>
        <translation>Añadir carpeta...</translation>
    </message>
    <message>
        <source>&amp;Save list...</source>
        <translation>&amp;Guardar lista...</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>&amp;Cargar lista...</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Deshacer el cambio de nombre</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Rehacer el cambio de nombre</translation>
    </message>
    <message>
        <source>Renamed &amp;photos...</source>
        <translation>&amp;Fotos renombradas...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Vaciar lista</translation>
    </message>
    <message>
        <source>&amp;Maintain aspect ratio</source>
        <translation>&amp;Mantener la relación de aspecto</translation>
    </message>
    <message>
        <source>Adjust image (to fit the entire screen)</source>
        <translation>Ajustar la imagen (para llenar toda la pantalla)</translation>
    </message>
    <message>
        <source>Delete from the list the ready images</source>
        <translation>Quitar de la lista las imágenes terminadas</translation>
    </message>
    <message>
        <source>&amp;Replace space with underscore (_)</source>
        <translation>&amp;Reemplazar los espacios por guiones bajos (_)</translation>
    </message>
    <message>
        <source>Rename c&amp;ompanion files too</source>
        <translation>Renombrar también los archivos &amp;asociados</translation>
    </message>
    <message>
        <source>Start names with the &amp;date taken</source>
        <translation>Empezar los nombres por la &amp;fecha de la foto</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;Acerca de %1</translation>
    </message>
    <message>
        <source>&amp;How to use...</source>
        <translation>&amp;Cómo se usa...</translation>
    </message>
    <message>
        <source>&amp;Tarsin</source>
        <translation>&amp;Tarsin</translation>
    </message>
    <message>
        <source>Move to trash</source>
        <translation>Mover a la papelera</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ops...</source>
        <translation>Vaya...</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Archivos de texto (*.txt)|*.txt|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>Done:)</source>
        <translation>Listo:)</translation>
    </message>
    <message>
        <source>Go!</source>
        <translation>Renombrar</translation>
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
        <translation>Prefijo:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>Sufijo:</translation>
    </message>
    <message>
        <source>Add images...</source>
        <translation>Añadir imágenes...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extensión</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Prefijo</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Sufijo</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Previous photo</source>
        <translation>Foto anterior</translation>
    </message>
    <message>
        <source>Next photo</source>
        <translation>Foto siguiente</translation>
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
        <translation>Un nombre de archivo no puede llevar «/»: «%1» sacaría la foto de su carpeta.</translation>
    </message>
    <message>
        <source>A file name cannot hold the NUL character.</source>
        <translation>Un nombre de archivo no puede llevar el carácter NUL.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a file name: it stands for a folder.</source>
        <translation>«%1» no puede ser un nombre de archivo: designa una carpeta.</translation>
    </message>
</context>
<context>
    <name>NamingSession</name>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be renamed.</source>
        <translation>«%1» no es un archivo, así que no se le puede cambiar el nombre.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not renamed. It is shown again: check the photo and press Return again.</source>
        <translation>«%1» ha cambiado desde que se mostró, así que no se le ha cambiado el nombre. Se muestra de nuevo: compruebe la foto y vuelva a pulsar Intro.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be moved to the trash.</source>
        <translation>«%1» no es un archivo, así que no se puede mover a la papelera.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not moved to the trash. It is shown again: check the photo and try again.</source>
        <translation>«%1» ha cambiado desde que se mostró, así que no se ha movido a la papelera. Se muestra de nuevo: compruebe la foto y vuelva a intentarlo.</translation>
    </message>
</context>
<context>
    <name>PhotoIntake</name>
    <message>
        <source>Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*</source>
        <translation>Archivos de imagen (JPEG, BMP o PNG)|*.jpg;*.jpeg;*.bmp;*.png|Todos los archivos (¡cuidado!)|*</translation>
    </message>
    <message>
        <source>All supported pictures</source>
        <translation>Todas las imágenes compatibles</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be found, so it was not listed.</source>
        <translation>No se ha encontrado «%1», así que no se ha añadido a la lista.</translation>
    </message>
    <message>
        <source>%1 of the files given could not be found, so they were not listed.</source>
        <translation>No se han encontrado %1 de los archivos indicados, así que no se han añadido a la lista.</translation>
    </message>
    <message>
        <source>Ops...</source>
        <translation>Vaya...</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>The picture is no longer wanted.</source>
        <translation>La imagen ya no hace falta.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Error de lectura</translation>
    </message>
    <message>
        <source>This file is mostly empty space, so it holds no picture.</source>
        <translation>Este archivo es casi todo espacio vacío, así que no contiene ninguna imagen.</translation>
    </message>
    <message>
        <source>This file is too large to show.</source>
        <translation>Este archivo es demasiado grande para mostrarlo.</translation>
    </message>
    <message>
        <source>This picture is %1 x %2 pixels, too large to show.</source>
        <translation>Esta imagen tiene %1 x %2 píxeles, demasiado grande para mostrarla.</translation>
    </message>
    <message>
        <source>JPEG error</source>
        <translation>Error de JPEG</translation>
    </message>
    <message>
        <source>This picture claims %1 x %2 pixels, more than its file can hold.</source>
        <translation>Esta imagen dice tener %1 x %2 píxeles, más de lo que cabe en su archivo.</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>No se puede abrir el archivo «%1»</translation>
    </message>
    <message>
        <source>Unknown picture extension</source>
        <translation>Extensión de imagen desconocida</translation>
    </message>
    <message>
        <source>Wrong image format</source>
        <translation>Formato de imagen incorrecto</translation>
    </message>
    <message>
        <source>This icon lists parts that its file does not hold.</source>
        <translation>Este icono enumera partes que su archivo no contiene.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read: %1</source>
        <translation>No se puede leer esta imagen HEIF: %1</translation>
    </message>
    <message>
        <source>This system has no AV1 decoder, so AVIF pictures cannot be shown.</source>
        <translation>Este sistema no tiene ningún descodificador AV1, así que no se pueden mostrar imágenes AVIF.</translation>
    </message>
    <message>
        <source>This system has no HEVC decoder, so HEIC pictures cannot be shown.</source>
        <translation>Este sistema no tiene ningún descodificador HEVC, así que no se pueden mostrar imágenes HEIC.</translation>
    </message>
    <message>
        <source>This HEIF picture has no size.</source>
        <translation>Esta imagen HEIF no tiene tamaño.</translation>
    </message>
    <message>
        <source>no pixels were decoded</source>
        <translation>no se ha descodificado ningún píxel</translation>
    </message>
    <message>
        <source>its layout is out of bounds</source>
        <translation>su estructura está fuera de los límites</translation>
    </message>
    <message>
        <source>JPEG XL error</source>
        <translation>Error de JPEG XL</translation>
    </message>
    <message>
        <source>%1 was built for another version of the program</source>
        <translation>%1 se compiló para otra versión del programa</translation>
    </message>
    <message>
        <source>This video file is empty.</source>
        <translation>Este archivo de vídeo está vacío.</translation>
    </message>
    <message>
        <source>This video takes too long to read.</source>
        <translation>Este vídeo tarda demasiado en leerse.</translation>
    </message>
    <message>
        <source>This video holds no picture to show.</source>
        <translation>Este vídeo no contiene ninguna imagen que mostrar.</translation>
    </message>
    <message>
        <source>This video&apos;s codec cannot be shown.</source>
        <translation>El códec de este vídeo no se puede mostrar.</translation>
    </message>
    <message>
        <source>This video&apos;s frames cannot be converted.</source>
        <translation>Los fotogramas de este vídeo no se pueden convertir.</translation>
    </message>
    <message>
        <source>This picture cannot be read.</source>
        <translation>No se puede leer esta imagen.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read.</source>
        <translation>No se puede leer esta imagen HEIF.</translation>
    </message>
    <message>
        <source>This camera RAW file cannot be read.</source>
        <translation>No se puede leer este archivo RAW de cámara.</translation>
    </message>
    <message>
        <source>This video cannot be read.</source>
        <translation>No se puede leer este vídeo.</translation>
    </message>
</context>
<context>
    <name>PlaceholderPicture</name>
    <message>
        <source>1: Click List menu &gt; Add images</source>
        <translation>1: Haga clic en el menú Lista &gt; Añadir imágenes</translation>
    </message>
    <message>
        <source>2: Select first image, type the new name and press RETURN</source>
        <translation>2: Seleccione la primera imagen, escriba el nuevo nombre y pulse INTRO</translation>
    </message>
    <message>
        <source>3: Next image now. Just type and press return...</source>
        <translation>3: Ahora la siguiente imagen. Solo tiene que escribir y pulsar Intro...</translation>
    </message>
    <message>
        <source>4: Repeat this until all images are done. So easy!</source>
        <translation>4: Repita hasta terminar todas las imágenes. ¡Así de fácil!</translation>
    </message>
    <message>
        <source>You can type the same name for as many images as you want. Numbers will be added to the end of the name.</source>
        <translation>Puede escribir el mismo nombre para tantas imágenes como quiera. Se añadirán números al final del nombre.</translation>
    </message>
    <message>
        <source>You can set a prefix and a suffix (optional), so you don&apos;t have to type everytime the same text.</source>
        <translation>Puede definir un prefijo y un sufijo (opcional) para no tener que escribir siempre el mismo texto.</translation>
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
        <translation>Olvo Photo Renamer es obra de Tarsin.</translation>
    </message>
    <message>
        <source>Version %1/CDN 3748-10 (Metrô Belém - Cidade Líder)</source>
        <translation>Versión %1/CDN 3748-10 (Metrô Belém - Cidade Líder)</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Carpeta de archivos</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Acceso directo</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Invalid filename</source>
        <translation>Nombre de archivo no válido</translation>
    </message>
    <message>
        <source>&lt;b&gt;The name &quot;%1&quot; cannot be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuation marks.</source>
        <translation>&lt;b&gt;No se puede usar el nombre «%1».&lt;/b&gt;&lt;p&gt;Pruebe con otro nombre, con menos caracteres o sin signos de puntuación.</translation>
    </message>
</context>
<context>
    <name>RenameCommand</name>
    <message>
        <source>&amp;Undo &quot;%1&quot; → &quot;%2&quot;</source>
        <translation>&amp;Deshacer «%1» → «%2»</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Rehacer el cambio de nombre</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; has been taken by another file since.</source>
        <translation>No se puede deshacer el cambio de nombre: otro archivo ha ocupado «%1» desde entonces.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; is no longer the file that was renamed to that name.</source>
        <translation>No se puede deshacer el cambio de nombre: «%1» ya no es el archivo que recibió ese nombre.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: %1</source>
        <translation>No se puede deshacer el cambio de nombre: %1</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; has been taken by another file since.</source>
        <translation>No se puede rehacer el cambio de nombre: otro archivo ha ocupado «%1» desde entonces.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; is no longer the file that was renamed.</source>
        <translation>No se puede rehacer el cambio de nombre: «%1» ya no es el archivo al que se le cambió el nombre.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: %1</source>
        <translation>No se puede rehacer el cambio de nombre: %1</translation>
    </message>
</context>
<context>
    <name>RenameFlow</name>
    <message>
        <source>%1 + 1 companion file</source>
        <translation>%1 + 1 archivo asociado</translation>
    </message>
    <message>
        <source>%1 + %2 companion files</source>
        <translation>%1 + %2 archivos asociados</translation>
    </message>
    <message>
        <source>%1 (the photo records no date taken)</source>
        <translation>%1 (la foto no indica la fecha en que se tomó)</translation>
    </message>
    <message>
        <source>%1 — no extension</source>
        <translation>%1 — sin extensión</translation>
    </message>
    <message>
        <source>%1 — the photo&apos;s extension is %2</source>
        <translation>%1 — la extensión de la foto es %2</translation>
    </message>
    <message>
        <source>The list was cleared. %1 brings it back.</source>
        <translation>Se ha vaciado la lista. Con %1 vuelve a aparecer.</translation>
    </message>
    <message>
        <source>Não foi possível renomear! Verifique se você não digitou um nome de arquivo inválido (não pode usar barra nem dois pontos). Em alguns casos pode ser problema com caracteres em Unicode no caminho do arquivo.</source>
        <translation>¡No se ha podido cambiar el nombre! Compruebe que no ha escrito un nombre de archivo no válido (no se pueden usar barras ni dos puntos). En algunos casos puede deberse a caracteres Unicode en la ruta del archivo.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Deshacer el cambio de nombre</translation>
    </message>
    <message>
        <source>Video, %1</source>
        <translation>Vídeo, %1</translation>
    </message>
    <message>
        <source>%1 — video, %2</source>
        <translation>%1 — vídeo, %2</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Rehacer el cambio de nombre</translation>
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
        <translation>&amp;Deshacer los cambios de nombre elegidos</translation>
    </message>
    <message>
        <source>Renamed photos</source>
        <translation>Fotos renombradas</translation>
    </message>
    <message>
        <source>Old name</source>
        <translation>Nombre anterior</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Nombre nuevo</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Carpeta</translation>
    </message>
</context>
<context>
    <name>Renamer</name>
    <message>
        <source>&quot;%1&quot; could not be renamed to &quot;%2&quot;: %3</source>
        <translation>No se ha podido cambiar el nombre de «%1» a «%2»: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is now &quot;%2&quot;.</source>
        <translation>No se ha podido devolver su nombre a «%1», que ahora se llama «%2».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; would both be named &quot;%3&quot;, so nothing was renamed.</source>
        <translation>«%1» y «%2» se llamarían los dos «%3», así que no se ha cambiado ningún nombre.</translation>
    </message>
    <message>
        <source>No free name is left</source>
        <translation>No queda ningún nombre libre</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>&quot;%1&quot; is on a file system without a trash you can use, so nothing was moved to the trash.</source>
        <translation>«%1» está en un sistema de archivos sin una papelera que pueda usar, así que no se ha movido nada a la papelera.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is full, so nothing was moved to the trash.</source>
        <translation>La papelera «%1» está llena, así que no se ha movido nada a la papelera.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; cannot be written, so nothing was moved to the trash.</source>
        <translation>No se puede escribir en la papelera «%1», así que no se ha movido nada a la papelera.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be moved to the trash, so nothing was moved.</source>
        <translation>No se ha podido mover «%1» a la papelera, así que no se ha movido nada.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so nothing was moved to the trash.</source>
        <translation>«%1» ha cambiado desde que se mostró, así que no se ha movido nada a la papelera.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there, so nothing was moved to the trash.</source>
        <translation>«%1» ya no está, así que no se ha movido nada a la papelera.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, so nothing was moved to the trash.</source>
        <translation>«%1» es una carpeta, así que no se ha movido nada a la papelera.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is on another file system than &quot;%2&quot;, so nothing was moved to the trash.</source>
        <translation>La papelera «%1» está en otro sistema de archivos que «%2», así que no se ha movido nada a la papelera.</translation>
    </message>
    <message>
        <source>No free name is left in the trash.</source>
        <translation>No queda ningún nombre libre en la papelera.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is in the trash as &quot;%2&quot;.</source>
        <translation>No se ha podido devolver «%1» a su sitio y está en la papelera como «%2».</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is taken, so nothing was brought back from the trash.</source>
        <translation>El nombre «%1» está ocupado, así que no se ha recuperado nada de la papelera.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in the trash, so nothing was brought back.</source>
        <translation>«%1» ya no está en la papelera, así que no se ha recuperado nada.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be brought back from the trash, so nothing was brought back.</source>
        <translation>No se ha podido recuperar «%1» de la papelera, así que no se ha recuperado nada.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back from the trash and could not return to it.</source>
        <translation>«%1» ha salido de la papelera y no ha podido volver a ella.</translation>
    </message>
</context>
<context>
    <name>TrashCommand</name>
    <message>
        <source>&amp;Undo moving &quot;%1&quot; to the trash</source>
        <translation>&amp;Deshacer el envío de «%1» a la papelera</translation>
    </message>
    <message>
        <source>&amp;Redo move to trash</source>
        <translation>&amp;Rehacer el envío a la papelera</translation>
    </message>
    <message>
        <source>In the trash</source>
        <translation>En la papelera</translation>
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
        <translation>Olvo en la web</translation>
    </message>
</context>
</TS>
