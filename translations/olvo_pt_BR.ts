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
        <source>Ops...</source>
        <translation>Ops...</translation>
    </message>
    <message>
        <source>No web browser could be opened.
The page is at:
%1</source>
        <translation>Não foi possível abrir nenhum navegador.
A página está em:
%1</translation>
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
    <name>HelpWindow</name>
    <message>
        <source>How to use %1</source>
        <translation>Como usar o %1</translation>
    </message>
    <message>
        <source>Add photos with %1 or the button of that name, or drop files or folders on the window.</source>
        <translation>Adicione fotos com %1 ou com o botão de mesmo nome, ou arraste arquivos ou pastas para a janela.</translation>
    </message>
    <message>
        <source>The first photo is shown, its name selected in the name box. Type the new name and press Return: the photo is renamed in its own folder, and the next one is shown, its name ready to be typed over.</source>
        <translation>A primeira foto aparece, com o nome selecionado na caixa de nome. Digite o novo nome e pressione Enter: a foto é renomeada na própria pasta, e a próxima aparece em seguida, com o nome pronto para ser substituído.</translation>
    </message>
    <message>
        <source>The line along the bottom of the photo shows the exact name Return will give. It turns amber when the name would lose or change the photo&apos;s extension, or cannot be used.</source>
        <translation>A linha na parte de baixo da foto mostra exatamente o nome que o Enter vai dar. Ela fica laranja quando o nome perderia ou mudaria a extensão da foto, ou quando não pode ser usado.</translation>
    </message>
    <message>
        <source>Prefix and Suffix are put before and after every name until you change them. When a name is taken, _1, _2 and so on go before the extension: no file is ever replaced.</source>
        <translation>O prefixo e o sufixo são colocados antes e depois de cada nome até você mudá-los. Quando um nome já existe, _1, _2 e assim por diante entram antes da extensão: nenhum arquivo é substituído.</translation>
    </message>
    <message>
        <source>The names typed earlier in this run are offered under the name box: Down and Up choose one, and Return takes it.</source>
        <translation>Os nomes já digitados nesta sessão aparecem como sugestões abaixo da caixa de nome: as setas para baixo e para cima escolhem um, e o Enter o confirma.</translation>
    </message>
    <message>
        <source>Earlier names</source>
        <translation>Nomes anteriores</translation>
    </message>
    <message>
        <source>Page Down and Page Up in the name box show the next and the previous photo. A name typed and left comes back when its photo is shown again; %1 keeps the list for later, and %2 takes it up again.</source>
        <translation>Page Down e Page Up na caixa de nome mostram a próxima foto e a anterior. Um nome digitado e deixado para trás volta quando a foto dele aparece de novo; %1 guarda a lista para depois, e %2 a retoma.</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>To look closer, %1 and %2 in the name box zoom in and out, and %3 fits the photo again. Over the photo the wheel zooms, a double-click shows it at 100 %, and dragging moves it.</source>
        <translation>Para ver de perto, %1 e %2 na caixa de nome aumentam e diminuem o zoom, e %3 volta a ajustar a foto. Sobre a foto, a roda do mouse aplica o zoom, um clique duplo mostra a foto em 100%, e arrastar a move.</translation>
    </message>
    <message>
        <source>The date taken</source>
        <translation>A data da foto</translation>
    </message>
    <message>
        <source>With %1 each name begins with the day the photo was taken, as the photo records it. A photo that records no date keeps the name as typed.</source>
        <translation>Com %1, cada nome começa pelo dia em que a foto foi tirada, conforme registrado na própria foto. Uma foto sem data registrada fica com o nome como foi digitado.</translation>
    </message>
    <message>
        <source>Companion files</source>
        <translation>Arquivos associados</translation>
    </message>
    <message>
        <source>With %1 the files that belong to a photo get its new name with it, all or none: its sidecar files (.xmp, .pp3, .dop), the other pictures of the same shot (a JPEG beside its RAW file) and a phone&apos;s live-photo video.</source>
        <translation>Com %1, os arquivos que pertencem a uma foto recebem o novo nome junto com ela, todos ou nenhum: os arquivos auxiliares (.xmp, .pp3, .dop), as outras imagens do mesmo clique (um JPEG ao lado do arquivo RAW) e o vídeo de uma Live Photo do celular.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>%1 puts the photo back under its old name and in the list, and %2 renames it again. %3 lists the renames of this run; any of them can be undone from there.</source>
        <translation>%1 devolve à foto o nome antigo e o lugar na lista, e %2 a renomeia de novo. %3 lista as renomeações desta sessão; qualquer uma delas pode ser desfeita ali.</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>Rename the photo and show the next one</source>
        <translation>Renomear a foto e mostrar a próxima</translation>
    </message>
    <message>
        <source>Next and previous photo</source>
        <translation>Próxima foto e foto anterior</translation>
    </message>
    <message>
        <source>Zoom in, zoom out, fit the photo</source>
        <translation>Aumentar o zoom, diminuir o zoom, ajustar a foto</translation>
    </message>
    <message>
        <source>Close a menu and go back to the name box</source>
        <translation>Fechar um menu e voltar à caixa de nome</translation>
    </message>
    <message>
        <source>More help on the web: %1</source>
        <translation>Mais ajuda na web: %1</translation>
    </message>
    <message>
        <source>The trash</source>
        <translation>A lixeira</translation>
    </message>
    <message>
        <source>%1 sends the photo on screen, with its companion files, to the desktop&apos;s trash and shows the next one. %2 brings them back: nothing is ever deleted.</source>
        <translation>%1 envia a foto na tela, com seus arquivos associados, para a lixeira da área de trabalho e mostra a próxima. %2 traz tudo de volta: nada é apagado de vez.</translation>
    </message>
</context>
<context>
    <name>ListChangeCommand</name>
    <message>
        <source>&amp;Undo load list</source>
        <translation>&amp;Desfazer carregamento da lista</translation>
    </message>
    <message>
        <source>&amp;Undo clear list</source>
        <translation>&amp;Desfazer limpeza da lista</translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>Unable to open file &quot;%1&quot;</source>
        <translation>Não foi possível abrir o arquivo “%1”</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list file: a list file holds one path on each line.</source>
        <translation>“%1” não é um arquivo de lista: um arquivo de lista tem um caminho em cada linha.</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erro de leitura</translation>
    </message>
    <message>
        <source>The list cannot be saved: the path &quot;%1&quot; cannot stand on a line of its own.</source>
        <translation>Não é possível salvar a lista: o caminho “%1” não pode ser escrito sozinho em uma linha.</translation>
    </message>
    <message>
        <source>Unable to create file &quot;%1&quot;</source>
        <translation>Não foi possível criar o arquivo “%1”</translation>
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
    <message>
        <source>Move to trash</source>
        <translation>Mover para a lixeira</translation>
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
        <translation>Renomear</translation>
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
        <translation>Um nome de arquivo não pode conter “/”: “%1” tiraria a foto da pasta dela.</translation>
    </message>
    <message>
        <source>A file name cannot hold the NUL character.</source>
        <translation>Um nome de arquivo não pode conter o caractere NUL.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a file name: it stands for a folder.</source>
        <translation>“%1” não pode ser nome de arquivo: indica uma pasta.</translation>
    </message>
</context>
<context>
    <name>NamingSession</name>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be renamed.</source>
        <translation>“%1” não é um arquivo, por isso não pode ser renomeado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not renamed. It is shown again: check the photo and press Return again.</source>
        <translation>“%1” mudou desde que foi mostrado, por isso não foi renomeado. Ele está sendo mostrado de novo: confira a foto e pressione Enter outra vez.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file, so it cannot be moved to the trash.</source>
        <translation>“%1” não é um arquivo, por isso não pode ser movido para a lixeira.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so it was not moved to the trash. It is shown again: check the photo and try again.</source>
        <translation>“%1” mudou desde que foi mostrado, por isso não foi movido para a lixeira. Ele está sendo mostrado de novo: confira a foto e tente outra vez.</translation>
    </message>
</context>
<context>
    <name>PhotoIntake</name>
    <message>
        <source>Image files (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|All files (warning!)|*</source>
        <translation>Arquivos de imagem (JPEG, BMP ou PNG)|*.jpg;*.jpeg;*.bmp;*.png|Todos os arquivos (cuidado!)|*</translation>
    </message>
    <message>
        <source>All supported pictures</source>
        <translation>Todas as imagens compatíveis</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be found, so it was not listed.</source>
        <translation>“%1” não foi encontrado, por isso não entrou na lista.</translation>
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
        <translation>Não foi possível abrir o arquivo “%1”</translation>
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
        <source>%1 was built for another version of the program</source>
        <translation>%1 foi compilado para outra versão do programa</translation>
    </message>
    <message>
        <source>This video file is empty.</source>
        <translation>Este arquivo de vídeo está vazio.</translation>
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
    <message>
        <source>This picture cannot be read.</source>
        <translation>Não é possível ler esta imagem.</translation>
    </message>
    <message>
        <source>This HEIF picture cannot be read.</source>
        <translation>Não é possível ler esta imagem HEIF.</translation>
    </message>
    <message>
        <source>This camera RAW file cannot be read.</source>
        <translation>Não é possível ler este arquivo RAW de câmera.</translation>
    </message>
    <message>
        <source>This video cannot be read.</source>
        <translation>Não é possível ler este vídeo.</translation>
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
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Pasta</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translation>Pasta de arquivos</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Arquivo</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidade</translation>
    </message>
    <message>
        <source>Alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Atalho</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconhecido</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Invalid filename</source>
        <translation>Nome de arquivo inválido</translation>
    </message>
    <message>
        <source>&lt;b&gt;The name &quot;%1&quot; cannot be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuation marks.</source>
        <translation>&lt;b&gt;O nome “%1” não pode ser usado.&lt;/b&gt;&lt;p&gt;Tente outro nome, com menos caracteres ou sem sinais de pontuação.</translation>
    </message>
</context>
<context>
    <name>RenameCommand</name>
    <message>
        <source>&amp;Undo &quot;%1&quot; → &quot;%2&quot;</source>
        <translation>&amp;Desfazer “%1” → “%2”</translation>
    </message>
    <message>
        <source>&amp;Redo rename</source>
        <translation>&amp;Refazer renomeação</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; has been taken by another file since.</source>
        <translation>Não é possível desfazer a renomeação: “%1” passou a ser usado por outro arquivo.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: &quot;%1&quot; is no longer the file that was renamed to that name.</source>
        <translation>Não é possível desfazer a renomeação: “%1” não é mais o arquivo que recebeu esse nome.</translation>
    </message>
    <message>
        <source>The rename cannot be undone: %1</source>
        <translation>Não é possível desfazer a renomeação: %1</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; has been taken by another file since.</source>
        <translation>Não é possível refazer a renomeação: “%1” passou a ser usado por outro arquivo.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: &quot;%1&quot; is no longer the file that was renamed.</source>
        <translation>Não é possível refazer a renomeação: “%1” não é mais o arquivo que foi renomeado.</translation>
    </message>
    <message>
        <source>The rename cannot be done again: %1</source>
        <translation>Não é possível refazer a renomeação: %1</translation>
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
        <source>&amp;Undo rename</source>
        <translation>&amp;Desfazer renomeação</translation>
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
        <translation>&amp;Refazer renomeação</translation>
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
        <translation>Não foi possível renomear “%1” para “%2”: %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is now &quot;%2&quot;.</source>
        <translation>Não foi possível devolver o nome de “%1”, que agora se chama “%2”.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; would both be named &quot;%3&quot;, so nothing was renamed.</source>
        <translation>“%1” e “%2” ficariam ambos com o nome “%3”, por isso nada foi renomeado.</translation>
    </message>
    <message>
        <source>No free name is left</source>
        <translation>Não sobrou nenhum nome livre</translation>
    </message>
</context>
<context>
    <name>Trash</name>
    <message>
        <source>&quot;%1&quot; is on a file system without a trash you can use, so nothing was moved to the trash.</source>
        <translation>“%1” está em um sistema de arquivos sem uma lixeira que você possa usar, por isso nada foi movido para a lixeira.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is full, so nothing was moved to the trash.</source>
        <translation>A lixeira “%1” está cheia, por isso nada foi movido para a lixeira.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; cannot be written, so nothing was moved to the trash.</source>
        <translation>Não é possível gravar na lixeira “%1”, por isso nada foi movido para a lixeira.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be moved to the trash, so nothing was moved.</source>
        <translation>Não foi possível mover “%1” para a lixeira, por isso nada foi movido.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has changed since it was shown, so nothing was moved to the trash.</source>
        <translation>“%1” mudou desde que foi mostrado, por isso nada foi movido para a lixeira.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer there, so nothing was moved to the trash.</source>
        <translation>“%1” não está mais lá, por isso nada foi movido para a lixeira.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, so nothing was moved to the trash.</source>
        <translation>“%1” é uma pasta, por isso nada foi movido para a lixeira.</translation>
    </message>
    <message>
        <source>The trash &quot;%1&quot; is on another file system than &quot;%2&quot;, so nothing was moved to the trash.</source>
        <translation>A lixeira “%1” está em outro sistema de arquivos que “%2”, por isso nada foi movido para a lixeira.</translation>
    </message>
    <message>
        <source>No free name is left in the trash.</source>
        <translation>Não sobrou nenhum nome livre na lixeira.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be put back and is in the trash as &quot;%2&quot;.</source>
        <translation>Não foi possível devolver “%1” ao seu lugar, e ele está na lixeira como “%2”.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is taken, so nothing was brought back from the trash.</source>
        <translation>O nome “%1” está ocupado, por isso nada foi restaurado da lixeira.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no longer in the trash, so nothing was brought back.</source>
        <translation>“%1” não está mais na lixeira, por isso nada foi restaurado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be brought back from the trash, so nothing was brought back.</source>
        <translation>Não foi possível restaurar “%1” da lixeira, por isso nada foi restaurado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is back from the trash and could not return to it.</source>
        <translation>“%1” saiu da lixeira e não pôde voltar para ela.</translation>
    </message>
</context>
<context>
    <name>TrashCommand</name>
    <message>
        <source>&amp;Undo moving &quot;%1&quot; to the trash</source>
        <translation>&amp;Desfazer o envio de “%1” para a lixeira</translation>
    </message>
    <message>
        <source>&amp;Redo move to trash</source>
        <translation>&amp;Refazer o envio para a lixeira</translation>
    </message>
    <message>
        <source>In the trash</source>
        <translation>Na lixeira</translation>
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
