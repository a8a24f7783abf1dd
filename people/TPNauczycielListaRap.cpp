#include "people/TPNauczycielListaRap.h"
#include "core/TEngineQuery.h"

namespace szk
{
TPNauczycielListaRap::TPNauczycielListaRap(wxWindow* parent, std::unique_ptr<TEngineQuery> answerIn)
    : TPAuiLista(parent, wxID_ANY), answer(std::move(answerIn))
{
    idBase = 15800;
    CreateLayout();
    keyField = "ID_KLIENT";
    BindCommands();
}

TPNauczycielListaRap::~TPNauczycielListaRap() = default;

bool TPNauczycielListaRap::ShowAnswer()
{
    rows.AttachQuery(*answer);
    return AttachTable(&rows, "ID_KLIENT");
}
} // namespace szk
