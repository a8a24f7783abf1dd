// The teacher record: personal data, e-mail addresses, employment and
// promotion grade, the taught and examined subjects and the directions and
// groups the teacher teaches in; all saved as one teacher transaction.
#pragma once
#include "controls/TUnsavedInputGuard.h"

#include <memory>
#include <vector>
#include <wx/dialog.h>

class wxCheckBox;
class wxListBox;
class wxButton;

namespace szk
{
class TEngineQuery;
class TFOsoba;
class wxXmlTextCtrl;
class wxXmlCheckBox;
class wxXmlComboBox;

class TFNauczyciel : public wxDialog
{
public:
    enum
    {
        IdAddTaught = 1,
        IdRemoveTaught = 2,
        IdAddExam = 3,
        IdRemoveExam = 4,
        IdExaminer = 5,
        IdAddSchool = 6,
        IdRemoveSchool = 7,
    };

    TFNauczyciel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_DIALOG_STYLE);

    // Shown with what was loaded as its unchanged input: Cancel asks before
    // it drops anything typed since.
    int ShowModal() override;

    bool Load(long clientId);
    long GetClientId() const { return clientId; }
    bool Validate() override;
    // Validates and sends the teacher transaction; false when nothing was saved.
    bool Save();
    // The transaction as Save sends it.
    wxString BuildSaveCommand() const;

    // Entries with the id as client data; false (and a message) when the
    // list holds the id already.
    bool AddEntry(wxListBox* list, long id, const wxString& text, const wxString& duplicateMessage);
    void RemoveSchool();

    TFOsoba* GetPersonPanel() const { return person; }
    // The controls of the pages made late: the pages are made to reach them.
    wxListBox* GetTaughtList() const { return MakeLatePages(), taught; }
    wxListBox* GetExamList() const { return MakeLatePages(), examined; }
    wxListBox* GetSchoolList() const { return MakeLatePages(), schools; }
    wxXmlCheckBox* GetExaminerBox() const { return MakeLatePages(), examiner; }
    wxXmlTextCtrl* GetEmailField() const { return MakeLatePages(), email; }
    void SetExaminer(bool on);
    // "Inne" and "Szkoły" are made when first turned to or needed (the
    // checks, the save, a control asked for), filled with what was read.
    void MakeLatePages() const;
    bool IsPageMade(int index) const { return index == 0 || (index == 1 ? otherMade : schoolMade); }

private:
    void OnOk(wxCommandEvent& event);
    void OnExaminerClicked(wxCommandEvent& event);
    void OnAddSubject(wxCommandEvent& event);
    void OnRemoveSubject(wxCommandEvent& event);
    void OnAddSchool(wxCommandEvent& event);
    void OnRemoveSchool(wxCommandEvent& event);
    // A list's entry: its text and its id.
    struct TEntry
    {
        wxString text;
        wxString id;
    };
    void LoadSubjects(int type, std::vector<TEntry>& entries, long& listId);
    void MakeOtherPage();
    void MakeSchoolPage();
    void FitMadePage(wxWindow* page, const wxSize& room);
    void FillOtherPage();
    static void FillList(wxListBox* list, const std::vector<TEntry>& entries);
    wxString SubjectListCommand(int type, long listId, const wxListBox* list) const;
    wxString TeacherElement() const;

    long clientId = 0;
    long teacherId = 0;
    long personId = 0;
    long taughtListId = 0;
    long examListId = 0;
    int clientStatus = 0;
    // The change counter of the client as read; sent back with the save.
    wxString clientCounter;
    long schoolListId = 0;

    TFOsoba* person;
    wxWindow* otherPage = nullptr;
    wxWindow* schoolPage = nullptr;
    bool otherMade = false;
    bool schoolMade = false;
    wxXmlTextCtrl* email = nullptr;
    wxXmlCheckBox* sendMail = nullptr;
    wxXmlTextCtrl* workEmail = nullptr;
    wxXmlComboBox* employment = nullptr;
    wxXmlComboBox* grade = nullptr;
    wxXmlCheckBox* examiner = nullptr;
    wxListBox* taught = nullptr;
    wxListBox* examined = nullptr;
    wxButton* addExam = nullptr;
    wxButton* removeExam = nullptr;
    wxXmlTextCtrl* qualifications = nullptr;
    wxXmlCheckBox* imageConsent = nullptr;
    wxListBox* schools = nullptr;
    // What was read for the pages made late.
    std::unique_ptr<TEngineQuery> teacherAnswer;
    bool mailRead = false;
    wxString keptEmail;
    wxString keptWorkEmail;
    bool keptSendMail = false;
    std::vector<TEntry> keptTaught;
    std::vector<TEntry> keptExamined;
    std::vector<TEntry> keptSchools;
    TUnsavedInputGuard unsavedInput{this};
};

// The record of a new teacher (client 0) or of an existing one (not shown
// when it cannot be read); after OK the work plan when it has data. The
// saved client's id, 0 when not saved.
long OpenTeacherRecord(wxWindow* parent, long clientId);
} // namespace szk
