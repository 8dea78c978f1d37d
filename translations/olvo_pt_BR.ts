<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Made in Brazil</source>
        <translation>Feito no Brasil</translation>
    </message>
</context>
<context>
    <name>DecodeWorker</name>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>Desktop</name>
    <message>
        <source>No web browser could be opened. The page is at:
%1</source>
        <translation>Não foi possível abrir um navegador. A página está em:
%1</translation>
    </message>
    <message>
        <source>Ops...</source>
        <translation>Ops...</translation>
    </message>
</context>
<context>
    <name>FailureGuard</name>
    <message>
        <source>Out of memory</source>
        <translation>Memória insuficiente</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Não foi possível abrir o arquivo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list file: a list file holds one path on each line.</source>
        <translation>&quot;%1&quot; não é um arquivo de lista: um arquivo de lista tem um caminho em cada linha.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erro de leitura</translation>
    </message>
    <message>
        <source>The list cannot be saved: the path &quot;%1&quot; cannot stand on a line of its own.</source>
        <translation>Não é possível salvar a lista: o caminho &quot;%1&quot; não pode ser escrito sozinho em uma linha.</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;</source>
        <translation>Não foi possível criar o arquivo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Stream write error</source>
        <translation>Erro de gravação</translation>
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
        <translation>&amp;Adicionar imagens...</translation>
    </message>
    <message>
        <source>Add folder...</source>
        <translation>Adicionar pasta...</translation>
    </message>
    <message>
        <source>&amp;Save list...</source>
        <translation>&amp;Salvar lista...</translation>
    </message>
    <message>
        <source>&amp;Load list...</source>
        <translation>&amp;Carregar lista...</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Desfazer renomeação</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Refazer renomeação</translation>
    </message>
    <message>
        <source>Renamed &amp;photos...</source>
        <translation>&amp;Fotos renomeadas...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Sa&amp;ir</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Configurações</translation>
    </message>
    <message>
        <source>&amp;Clear list</source>
        <translation>&amp;Limpar lista</translation>
    </message>
    <message>
        <source>&amp;Maintain aspect ratio</source>
        <translation>&amp;Manter proporção</translation>
    </message>
    <message>
        <source>Adjust image (to fit the entire screen)</source>
        <translation>Ajustar imagem (para preencher a tela inteira)</translation>
    </message>
    <message>
        <source>Delete from the list the ready images</source>
        <translation>Remover da lista as imagens prontas</translation>
    </message>
    <message>
        <source>&amp;Replace space with underscore (_)</source>
        <translation>Substituir &amp;espaço por sublinhado (_)</translation>
    </message>
    <message>
        <source>Rename c&amp;ompanion files too</source>
        <translation>Renomear também os arquivos &amp;associados</translation>
    </message>
    <message>
        <source>Start names with the &amp;date taken</source>
        <translation>Começar os nomes pela &amp;data da foto</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ajuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>&amp;About %1</source>
        <translation>&amp;Sobre o %1</translation>
    </message>
    <message>
        <source>&amp;How to use...</source>
        <translation>&amp;Como usar...</translation>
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
        <translation>Ops...</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Arquivos de texto (*.txt)|*.txt|Todos os arquivos (*)|*</translation>
    </message>
    <message>
        <source>Done:)</source>
        <translation>Pronto:)</translation>
    </message>
    <message>
        <source>Go!</source>
        <translation>Ir!</translation>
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
        <translation>Prefixo:</translation>
    </message>
    <message>
        <source>Suffix:</source>
        <translation>Sufixo:</translation>
    </message>
    <message>
        <source>Add images...</source>
        <translation>Adicionar imagens...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extensão</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Prefixo</translation>
    </message>
    <message>
        <source>Suffix</source>
        <translation>Sufixo</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>Previous photo</source>
        <translation>Foto anterior</translation>
    </message>
    <message>
        <source>Next photo</source>
        <translation>Próxima foto</translation>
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
        <translation>Um nome de arquivo não pode conter &quot;/&quot;: &quot;%1&quot; tiraria a foto da pasta dela.</translation>
    </message>
    <message>
        <source>A file name cannot hold the NUL character.</source>
        <translation>Um nome de arquivo não pode conter o caractere NUL.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a file name: it stands for a folder.</source>
        <translation>&quot;%1&quot; não pode ser nome de arquivo: indica uma pasta.</translation>
    </message>
</context>
<context>
    <name>NamingSession</name>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be renamed.</source>
        <translation>&quot;%1&quot; não é um arquivo, por isso não pode ser renomeado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not renamed. It is shown again: check the photo and press Return again.</source>
        <translation>&quot;%1&quot; mudou desde que foi mostrado, por isso não foi renomeado. Ele está sendo mostrado de novo: confira a foto e pressione Enter outra vez.</translation>
    </message>
</context>
<context>
    <name>PhotoIntake</name>
    <message>
        <source>Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*</source>
        <translation>Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*</translation>
    </message>
    <message>
        <source>All supported pictures</source>
        <translation>Todas as imagens compatíveis</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be found, so it was not listed.</source>
        <translation>&quot;%1&quot; não foi encontrado, por isso não entrou na lista.</translation>
    </message>
    <message>
        <source>%1 of the files given could not be found, so they were not listed.</source>
        <translation>%1 dos arquivos indicados não foram encontrados, por isso não entraram na lista.</translation>
    </message>
    <message>
        <source>Ops...</source>
        <translation>Ops...</translation>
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
        <translation>A imagem não é mais necessária.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erro de leitura</translation>
    </message>
    <message>
        <source>This file is mostly empty space, so it holds no picture.</source>
        <translation>Este arquivo é quase todo espaço vazio, por isso não contém nenhuma imagem.</translation>
    </message>
    <message>
        <source>This file is too large to show.</source>
        <translation>Este arquivo é grande demais para ser mostrado.</translation>
    </message>
    <message>
        <source>This picture is %1 x %2 pixels, too large to show.</source>
        <translation>Esta imagem tem %1 x %2 pixels, grande demais para ser mostrada.</translation>
    </message>
    <message>
        <source>JPEG error</source>
        <translation>Erro de JPEG</translation>
    </message>
    <message>
        <source>This picture claims %1 x %2 pixels, more than its file can hold.</source>
        <translation>Esta imagem diz ter %1 x %2 pixels, mais do que o seu arquivo pode conter.</translation>
    </message>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Não foi possível abrir o arquivo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Unknown picture extension</source>
        <translation>Extensão de imagem desconhecida</translation>
    </message>
    <message>
        <source>Wrong image format</source>
        <translation>Formato de imagem incorreto</translation>
    </message>
    <message>
        <source>This icon lists parts that its file does not hold.</source>
        <translation>Este ícone lista partes que o seu arquivo não contém.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read: %1</source>
        <translation>Não é possível ler esta imagem HEIF: %1</translation>
    </message>
    <message>
        <source>This system has no AV1 decoder, so AVIF pictures cannot be shown.</source>
        <translation>Este sistema não tem decodificador AV1, por isso não é possível mostrar imagens AVIF.</translation>
    </message>
    <message>
        <source>This system has no HEVC decoder, so HEIC pictures cannot be shown.</source>
        <translation>Este sistema não tem decodificador HEVC, por isso não é possível mostrar imagens HEIC.</translation>
    </message>
    <message>
        <source>This HEIF picture has no size.</source>
        <translation>Esta imagem HEIF não tem tamanho.</translation>
    </message>
    <message>
        <source>no pixels were decoded</source>
        <translation>nenhum pixel foi decodificado</translation>
    </message>
    <message>
        <source>its layout is out of bounds</source>
        <translation>sua estrutura está fora dos limites</translation>
    </message>
    <message>
        <source>JPEG XL error</source>
        <translation>Erro de JPEG XL</translation>
    </message>
    <message>
        <source>This camera RAW file cannot be read: %1</source>
        <translation>Não é possível ler este arquivo RAW de câmera: %1</translation>
    </message>
    <message>
        <source>%1 was built for another version of the program</source>
        <translation>%1 foi compilado para outra versão do programa</translation>
    </message>
    <message>
        <source>This video file is empty.</source>
        <translation>Este arquivo de vídeo está vazio.</translation>
    </message>
    <message>
        <source>This video cannot be read: %1</source>
        <translation>Não foi possível ler este vídeo: %1</translation>
    </message>
    <message>
        <source>This video takes too long to read.</source>
        <translation>A leitura deste vídeo está demorando demais.</translation>
    </message>
    <message>
        <source>This video holds no picture to show.</source>
        <translation>Este vídeo não contém nenhuma imagem para mostrar.</translation>
    </message>
    <message>
        <source>This video&apos;s codec cannot be shown.</source>
        <translation>O codec deste vídeo não pode ser exibido.</translation>
    </message>
    <message>
        <source>This video&apos;s frames cannot be converted.</source>
        <translation>Os quadros deste vídeo não podem ser convertidos.</translation>
    </message>
</context>
<context>
    <name>PlaceholderPicture</name>
    <message>
        <source>1: Click List menu &gt; Add images</source>
        <translation>1: Clique no menu Lista &gt; Adicionar imagens</translation>
    </message>
    <message>
        <source>2: Select first image, type the new name and press RETURN</source>
        <translation>2: Selecione a primeira imagem, digite o novo nome e pressione ENTER</translation>
    </message>
    <message>
        <source>3: Next image now. Just type and press return...</source>
        <translation>3: Agora a próxima imagem. É só digitar e pressionar Enter...</translation>
    </message>
    <message>
        <source>4: Repeat this until all images are done. So easy!</source>
        <translation>4: Repita até terminar todas as imagens. Muito fácil!</translation>
    </message>
    <message>
        <source>You can type the same name for as many images as you want. Numbers will be added to the end of the name.</source>
        <translation>Você pode digitar o mesmo nome para quantas imagens quiser. Números serão acrescentados ao final do nome.</translation>
    </message>
    <message>
        <source>You can set a prefix and a suffix (optional), so you don&apos;t have to type everytime the same text.</source>
        <translation>Você pode definir um prefixo e um sufixo (opcional) para não ter que digitar sempre o mesmo texto.</translation>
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
        <translation>O Olvo Photo Renamer é feito pela Tarsin.</translation>
    </message>
    <message>
        <source>Version %1/CDN 3748-10 (Metrô Belém - Cidade Líder)</source>
        <translation>Versão %1/CDN 3748-10 (Metrô Belém - Cidade Líder)</translation>
    </message>
</context>
<context>
    <name>RenameFlow</name>
    <message>
        <source>%1 + 1 companion file</source>
        <translation>%1 + 1 arquivo associado</translation>
    </message>
    <message>
        <source>%1 + %2 companion files</source>
        <translation>%1 + %2 arquivos associados</translation>
    </message>
    <message>
        <source>%1 (the photo records no date taken)</source>
        <translation>%1 (a foto não registra a data em que foi tirada)</translation>
    </message>
    <message>
        <source>%1 — no extension</source>
        <translation>%1 — sem extensão</translation>
    </message>
    <message>
        <source>%1 — the photo&apos;s extension is %2</source>
        <translation>%1 — a extensão da foto é %2</translation>
    </message>
    <message>
        <source>The list was cleared. %1 brings it back.</source>
        <translation>A lista foi limpa. %1 a traz de volta.</translation>
    </message>
    <message>
        <source>Não foi possível renomear! Verifique se você não digitou um nome de arquivo inválido (não pode usar barra nem dois pontos). Em alguns casos pode ser problema com caracteres em Unicode no caminho do arquivo.</source>
        <translation>Não foi possível renomear! Verifique se você não digitou um nome de arquivo inválido (não pode usar barra nem dois pontos). Em alguns casos pode ser problema com caracteres em Unicode no caminho do arquivo.</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>&amp;Undo clear list</source>
        <translation>&amp;Desfazer limpeza da lista</translation>
    </message>
    <message>
        <source>&amp;Undo load list</source>
        <translation>&amp;Desfazer carregamento da lista</translation>
    </message>
    <message>
        <source>&amp;Undo rename</source>
        <translation>&amp;Desfazer renomeação</translation>
    </message>
    <message>
        <source>&amp;Undo &quot;%1&quot; → &quot;%2&quot;</source>
        <translation>&amp;Desfazer &quot;%1&quot; → &quot;%2&quot;</translation>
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
        <translation>Não é possível desfazer a renomeação: &quot;%1&quot; passou a ser usado por outro arquivo.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; is no longer the file that was renamed to that name.</source>
        <translation>Não é possível desfazer a renomeação: &quot;%1&quot; não é mais o arquivo que recebeu esse nome.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: %1</source>
        <translation>Não é possível desfazer a renomeação: %1</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; has been taken by another file since.</source>
        <translation>Não é possível refazer a renomeação: &quot;%1&quot; passou a ser usado por outro arquivo.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; is no longer the file that was renamed.</source>
        <translation>Não é possível refazer a renomeação: &quot;%1&quot; não é mais o arquivo que foi renomeado.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: %1</source>
        <translation>Não é possível refazer a renomeação: %1</translation>
    </message>
</context>
<context>
    <name>RenamedPhotosDialog</name>
    <message>
        <source>&amp;Undo the chosen renames</source>
        <translation>&amp;Desfazer as renomeações escolhidas</translation>
    </message>
    <message>
        <source>Renamed photos</source>
        <translation>Fotos renomeadas</translation>
    </message>
    <message>
        <source>Old name</source>
        <translation>Nome antigo</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>Novo nome</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Pasta</translation>
    </message>
</context>
<context>
    <name>Renamer</name>
    <message>
        <source>&quot;%1&quot; could not be renamed to &quot;%2&quot;: %3</source>
        <translation>Não foi possível renomear &quot;%1&quot; para &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is now &quot;%2&quot;.</source>
        <translation>Não foi possível devolver o nome de &quot;%1&quot;, que agora se chama &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; would both be named &quot;%3&quot;, so nothing was renamed.</source>
        <translation>&quot;%1&quot; e &quot;%2&quot; ficariam ambos com o nome &quot;%3&quot;, por isso nada foi renomeado.</translation>
    </message>
    <message>
        <source>No free name is left</source>
        <translation>Não sobrou nenhum nome livre</translation>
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
        <translation>Olvo na web</translation>
    </message>
</context>
</TS>
