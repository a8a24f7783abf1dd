// The settings of cost-document classification in one notebook: the groups
// of types, the types (the window's own list) and the types of each rights
// profile.
#pragma once
#include "lists/ILista.h"
#include <wx/arrstr.h>

class wxNotebook;

namespace szk
{
class TPGrupyDokKosztTyp;
class TPProfilePraw_DokKosztTyp;

class TFDokKosztTypLista : public ILista
{
public:
    TFDokKosztTypLista(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    wxNotebook* GetNotebook() const { return notebook; }
    TPGrupyDokKosztTyp* GetGroupsPage() const { return groupsPage; }
    TPProfilePraw_DokKosztTyp* GetProfilesPage() const { return profilesPage; }
    const wxArrayString& GetGroupList() const { return groupItems; }

protected:
    void BuildListCommand() override;
    bool AfterRequery() override;
    void GetColumns() override;
    void Add() override;
    void Edit() override;
    void Delete() override;
    void MoveUp(long selectedId, long aboveId) override;
    void MoveDown(long selectedId, long belowId) override;

private:
    wxNotebook* notebook = nullptr;
    TPGrupyDokKosztTyp* groupsPage = nullptr;
    TPProfilePraw_DokKosztTyp* profilesPage = nullptr;
    // The groups offered to the type dialogs, loaded when the window opens.
    wxArrayString groupItems;
};

// Loads the type list and shows it modally over the parent (the register's
// "Ustawienia"); false, with nothing shown, when its load failed. The caller
// reloads its allowed types afterwards.
bool OpenCostTypeList(wxWindow* parent);
} // namespace szk
