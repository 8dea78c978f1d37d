#pragma once

/// The four settings of one run; all start on and nothing stores them.
struct Options
{
    bool ManterProporcao = true; // the preview keeps the picture's aspect ratio
    bool ExcluirDaListaAsProntas = true; // a renamed photo leaves the list
    bool TrocarEspacoPorSub = true; // a space typed in the name box becomes "_"
    bool AjustarImagem = true; // the preview scales pictures to its area
};
