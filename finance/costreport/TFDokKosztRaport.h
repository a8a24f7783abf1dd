// The range dialog of the cost-document report: the report kind, a date
// range, a city, a type, a type group, an organ and a contractor; on "Ok"
// the engine's HTML report is the dialog's answer.
#pragma once
#include "controls/IDialog.h"
#include "controls/SessionDatePicker.h"
#include "finance/costreport/CostReportRules.h"

#include <wx/arrstr.h>

namespace szk
{
class TPKontrahentWybor;
class TPMiastoOperatoraWybor;
class TPWyborOpisowy;
class wxXmlComboBox;

class TFDokKosztRaport : public IDialog
{
public:
    explicit TFDokKosztRaport(wxWindow* parent);

    // The cities, the allowed types and the type groups; false (the dialog
    // is not shown) after the message of a failed load.
    bool Init();
    bool Validate() override;
    wxString BuildFilterAttributes() const;
    // The choices the command is built from.
    TCostReportChoices GetChoices() const;
    TCostReportKind GetReportKind() const;
    // "Ok": the report asked for; the dialog ends when it came.
    void RunReport();

    wxXmlComboBox* GetKindCombo() const { return kindCombo; }
    wxXmlComboBox* GetTypeCombo() const { return typeCombo; }
    wxXmlComboBox* GetGroupCombo() const { return groupCombo; }
    SessionDatePicker* GetFromPicker() const { return fromPicker; }
    SessionDatePicker* GetToPicker() const { return toPicker; }
    TPMiastoOperatoraWybor* GetCityPanel() const { return cityPanel; }

protected:
    void BuildInsertCommand() override;

private:
    long author = 0;
    wxArrayString typeItems;
    wxString typeIds;
    wxArrayString groupItems;
    wxXmlComboBox* kindCombo;
    SessionDatePicker* fromPicker;
    SessionDatePicker* toPicker;
    wxXmlComboBox* typeCombo;
    wxXmlComboBox* groupCombo;
    TPMiastoOperatoraWybor* cityPanel;
    TPWyborOpisowy* organPanel;
    TPKontrahentWybor* contractorPanel;
};
} // namespace szk
