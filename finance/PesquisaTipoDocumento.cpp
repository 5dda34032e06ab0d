/*
 * Describes the TipoDocumento table to core::LookupList, one field for the description and one for
 * the code; the inherited list takes over once setup() has the spec and the two controls.
 */
#include "finance/PesquisaTipoDocumento.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace finance {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaTipoDocumento", [] { ui::form<PesquisaTipoDocumento>().show(ui::Modal); });
}

PesquisaTipoDocumento::PesquisaTipoDocumento() : core::LookupList("PesquisaTipoDocumento")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de tipo de documentos cadastrados.";
    spec.listHint = "Listagem dos tipos de documentos cadastrados.";
    spec.backHint = "Volta a tela anterior.";
    spec.table = "TipoDocumento";
    spec.index = "TipoDocumento2";
    spec.first = {"descricao", 30};
    spec.second = {"codigo", 0, 3};
    spec.keyStart = 34;
    spec.keyLength = 3;
    spec.handOver = &core::SelectedDocTypeCode;
    setup(spec, CmbTipoDoc, CmdVoltar);
    // Moved after setup() so that this placement is the last one made: left edge 4935, right edge
    // 5415.
    CmdVoltar.move(5415 - 480, 2985, 480, 300);
}

}  // namespace finance
