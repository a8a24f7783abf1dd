// One scheduled report task ("Zadanie terminowe"): its name, the report (a
// group report with its group), the execution time and repetition, the
// mail account and the operators the report is mailed to. The engine runs
// the task with the rights of whoever last changed what it sends and to
// whom, which this dialog shows; it only stores the task.
#pragma once
#include "controls/IDialog.h"

#include <wx/arrstr.h>

class wxButton;
class wxPanel;
class wxStaticText;
class wxTextCtrl;

namespace szk
{
class MyDatePicker;
class TPMailKontoWybor;
class TPTabMailAdresaci;
class wxComboBoxId;
class wxMaskedTextCtrl;
class wxXmlComboBox;
class wxXmlMaskedTextCtrl;
class wxXmlTextCtrl;

class TFZadanie : public IDialog
{
public:
    explicit TFZadanie(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Repetition period codes (POWTARZANIE).
    enum Period
    {
        PeriodNone = 1,
        PeriodHour = 2,
        PeriodDay = 3,
        PeriodMonth = 4,
    };
    // Report kind of a group report ("u.grupa").
    static constexpr long kGroupReportKind = 30;

    // The execution time as sent: the date in the operator's format, the
    // time ("00:00" when none was typed) and ":00".
    wxString GetExecutionTimeText() const;
    // That text as a time; invalid without a date or with a half-typed time.
    wxDateTime GetExecutionTime() const;
    void SetExecutionTimeText(const wxString& text);
    // The group (0: none) with its path read from the engine; false (the
    // group kept) when it cannot be read.
    bool SetGroup(long id);
    long GetGroupId() const { return groupId; }
    // Looks at the selected report: the group area follows whether it is a
    // group report.
    void ExamineReport();

    wxXmlTextCtrl* GetTaskName() const { return name; }
    wxComboBoxId* GetReport() const { return report; }
    wxTextCtrl* GetDescription() const { return description; }
    MyDatePicker* GetDate() const { return date; }
    wxMaskedTextCtrl* GetTime() const { return time; }
    wxXmlComboBox* GetPeriod() const { return period; }
    wxXmlMaskedTextCtrl* GetRepeatValue() const { return repeatValue; }
    TPTabMailAdresaci* GetRecipients() const { return recipients; }
    wxTextCtrl* GetBody() const { return body; }
    TPMailKontoWybor* GetAccount() const { return account; }
    wxPanel* GetGroupArea() const { return groupArea; }
    wxTextCtrl* GetGroupPath() const { return groupPath; }
    // Who owns the task and who last changed what it sends and to whom.
    wxStaticText* GetChangedBy() const { return changedBy; }

    enum
    {
        ID_GROUP = 42,
        ID_REPORT = 15,
    };

protected:
    void InitControls() override;
    void BuildReadCommand(long id) override;
    bool AfterLoad() override;
    bool Validate() override;
    wxString GetRecordAttributes() override;
    void BuildInsertCommand() override;
    void BuildUpdateCommand() override;

private:
    void ChooseGroup(wxCommandEvent&);
    void OnReportChosen(wxCommandEvent&);
    bool Refuse(wxWindow* focus, const wxString& message);
    // HARMONOGRAM_DODAJ or HARMONOGRAM_EDYTUJ (with its id and counter) and
    // the recipients, in one save.
    wxString SaveCommand(const wxString& element, const wxString& keyAttributes);

    wxPanel* groupArea;
    wxTextCtrl* groupPath;
    wxXmlTextCtrl* name;
    wxComboBoxId* report;
    wxTextCtrl* description;
    MyDatePicker* date;
    wxMaskedTextCtrl* time;
    wxXmlComboBox* period;
    wxXmlMaskedTextCtrl* repeatValue;
    TPTabMailAdresaci* recipients;
    wxTextCtrl* body;
    TPMailKontoWybor* account;
    wxStaticText* changedBy;

    long groupId = 0;
    long reportKind = 0;
    long lastSeenReport = 0;
    wxString reportKey;
    wxArrayString periodItems;
    wxString counter;
    // False when the stored recipients could not all be read: a save would
    // drop those missing.
    bool recipientsWhole = true;
};
} // namespace szk
