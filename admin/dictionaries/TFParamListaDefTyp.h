// One group attribute definition: its description, an additional
// description, its kind and whether its value is read-only in a group's
// attribute grid.
#pragma once
#include "forms/ListParameterDialog.h"

class wxChoice;

namespace szk
{
class wxXmlCheckBox;
class wxXmlTextCtrl;

class TFParamListaDefTyp : public ListParameterDialog
{
public:
    explicit TFParamListaDefTyp(wxWindow* parent);

    // Prepares the definition of the id (0: a new one); false (its error
    // shown) when it cannot be read.
    bool LoadDefinition(long id);
    // Validates and saves; false leaves the dialog open.
    bool Save() { return SaveRecord(); }
    bool SaveRecord() override;
    // The kind code the dialog saves.
    long GetKind() const;

    long GetId() const { return recordId; }
    wxChoice* GetKindChoice() const { return kindChoice; }
    wxXmlTextCtrl* GetDescriptionField() const { return description; }
    wxXmlTextCtrl* GetMoreField() const { return more; }
    wxXmlCheckBox* GetReadOnlyBox() const { return readOnly; }

private:
    bool Validate() override;
    void RecordRead(TEngineQuery& query) override;

    // A stored kind the list does not offer, kept as it is.
    long otherKind = 0;
    wxChoice* kindChoice = nullptr;
    wxXmlTextCtrl* description = nullptr;
    wxXmlTextCtrl* more = nullptr;
    wxXmlCheckBox* readOnly = nullptr;
};
} // namespace szk
