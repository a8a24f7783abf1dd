// The definitions of the monitored tasks: adding, editing, viewing and
// deleting one.
#pragma once
#include "lists/ILista.h"

namespace szk
{
class TMonitoringZadanUstawienia : public ILista
{
public:
    explicit TMonitoringZadanUstawienia(wxWindow* parent, wxWindowID id = wxID_ANY,
                                        const wxString& title = wxEmptyString);

    void Add() override;
    void Edit() override;
    void View() override;
    void Delete() override;

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void OnActivate() override { Edit(); }
};
} // namespace szk
