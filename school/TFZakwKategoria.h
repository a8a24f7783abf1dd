// "Dane elementu": creates or edits one element of the accommodation tree
// (name, capacity, inactive flag, description, branch type), written with
// the group family in the space ZAKWATER.
#pragma once
#include <wx/dialog.h>

class wxButton;
class wxStaticText;

namespace szk
{
class wxXmlCheckBox;
class wxXmlComboBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFZakwKategoria : public wxDialog
{
public:
    TFZakwKategoria(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);

    // A new element under the parent (id 0) or the element read from the
    // engine; false when the read failed (the error has been shown).
    bool Init(long id, long parentId);
    // The element with the parent it has in the engine.
    bool LoadById(long id);
    bool Load(long id) { return LoadById(id); }

    // The element id (after an insert the engine's id).
    long GetElementId() const { return elementId; }
    long GetParentId() const { return parentId; }
    wxString GetElementName() const;
    bool IsInactive() const;

    // Validates and writes the element; true when it was saved, and the
    // dialog then ends with OK.
    bool Save();
    bool Validate() override;

    wxXmlTextCtrl* GetNameField() const { return nameField; }
    wxXmlMaskedTextCtrl* GetCapacityField() const { return capacityField; }
    wxXmlCheckBox* GetInactiveBox() const { return inactiveBox; }
    wxXmlTextCtrl* GetDescriptionField() const { return descriptionField; }
    wxXmlComboBox* GetTypeBox() const { return typeBox; }
    wxStaticText* GetIdLabel() const { return idLabel; }

protected:
    void ApplyRights();
    void DoLayout();
    void OnOk(wxCommandEvent& event);

    long elementId = 0;
    long parentId = 0;
    // The change counter read with the element, sent back with its save.
    wxString changeCounter;

    wxXmlTextCtrl* nameField = nullptr;
    wxStaticText* idLabel = nullptr;
    wxXmlMaskedTextCtrl* capacityField = nullptr;
    wxXmlCheckBox* inactiveBox = nullptr;
    wxXmlTextCtrl* descriptionField = nullptr;
    wxXmlComboBox* typeBox = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
