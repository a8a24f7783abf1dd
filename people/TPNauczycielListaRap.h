// The teacher list report's answer as a list page of the main window.
#pragma once
#include "core/TEngineRecordset.h"
#include "lists/TPAuiLista.h"
#include <memory>

namespace szk
{
class TEngineQuery;

class TPNauczycielListaRap : public TPAuiLista
{
public:
    // The page keeps the answer.
    TPNauczycielListaRap(wxWindow* parent, std::unique_ptr<TEngineQuery> answer);
    ~TPNauczycielListaRap() override;
    bool ShowAnswer();

private:
    std::unique_ptr<TEngineQuery> answer;
    TEngineRecordset rows;
};
} // namespace szk
