// The cities (active main branches) whose professions are assigned in
// "Przypisanie zawodów do miasta"; the list is only viewed.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class MainWindowHost;

class TFMiastaZawodyKonf : public ILista
{
public:
    explicit TFMiastaZawodyKonf(wxWindow* parent);

    void View() override;

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void OnActivate() override { View(); }
};

// Menu "Ustawienia/Zawody dla miasta": the cities, shown when they loaded;
// without any, the operator is offered the window that makes them.
void ShowCityProfessions(MainWindowHost& host);
} // namespace szk
