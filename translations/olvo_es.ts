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
        <source>No web browser could be opened. The page is at:
%1</source>
        <translation>No se ha podido abrir ningún navegador web. La página está en:
%1</translation>
    </message>
    <message>
        <source>Ops...</source>
        <translation>Vaya...</translation>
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
        <translation>¡Ya!</translation>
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
        <translation>Cambiar el nombre</translation>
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
        <source>This camera RAW file cannot be read: %1</source>
        <translation>No se puede leer este archivo RAW de cámara: %1</translation>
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
        <source>This video cannot be read: %1</source>
        <translation>No se puede leer este vídeo: %1</translation>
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
        <source>&amp;Undo clear list</source>
        <translation>&amp;Deshacer el vaciado de la lista</translation>
    </message>
    <message>
        <source>&amp;Undo load list</source>
        <translation>&amp;Deshacer la carga de la lista</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Deshacer el cambio de nombre</translation>
    </message>
    <message>
        <source>&amp;Undo &quot;%1&quot; → &quot;%2&quot;</source>
        <translation>&amp;Deshacer «%1» → «%2»</translation>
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
        <source>%1 + %2</source>
        <comment>the new name, then the new names of the companion files going along</comment>
        <translation>%1 + %2</translation>
    </message>
</context>
<context>
    <name>RenameHistory</name>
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
