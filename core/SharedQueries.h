// Small record readers shared by windows of several subsystems: one group,
// one accommodation place, a branch's trades, an operator's branches and the
// web e-register service settings.
#pragma once
#include <memory>
#include <vector>
#include <wx/string.h>

class wxControlWithItems;
class wxFont;

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

// One group (or other category of the space GRUPA).
class TGroupInfo
{
public:
    TGroupInfo();
    ~TGroupInfo();
    TGroupInfo(const TGroupInfo&) = delete;
    TGroupInfo& operator=(const TGroupInfo&) = delete;

    bool Load(long categoryId);
    // The group of the client's record.
    bool LoadForClient(long clientId);
    // Pupil limit by group path (parameter group MAX_IL_UCZ); false only
    // when the command fails.
    bool CheckCapacity();

    long id = 0;
    long branchId = 0;
    wxString name;
    wxString fullName;
    wxString path;
    wxString registerSymbol;
    long studyLength = 0;
    wxString studyUnit;
    long yearOrSemester = 0;
    long pupilLimit = 0;
    long limitHolder = 0;
    int schoolKind = 0;
    int personKind = 0;
    wxString command;
    std::unique_ptr<TEngineQuery> request;
};

// One accommodation place of the boarding house.
class TAccommodationInfo
{
public:
    TAccommodationInfo();
    ~TAccommodationInfo();
    TAccommodationInfo(const TAccommodationInfo&) = delete;
    TAccommodationInfo& operator=(const TAccommodationInfo&) = delete;

    bool Load(long id);
    bool LoadForClient(long clientId);

    long id = 0;
    long branchId = 0;
    wxString name;
    wxString fullName;
    wxString path;
    long pupilLimit = 0;
    long limitHolder = 0;
    wxString command;
    std::unique_ptr<TEngineQuery> request;
};

// The entries of one branch's parameter list (trades) shown in a choice control.
class TBranchParamChoice
{
public:
    TBranchParamChoice();
    ~TBranchParamChoice();
    TBranchParamChoice(const TBranchParamChoice&) = delete;
    TBranchParamChoice& operator=(const TBranchParamChoice&) = delete;

    // Nothing happens for the current branch.
    void Load(long branchId, long mask);
    bool LoadList(long branchId);
    // Entries whose PAR_WARTOSC_INT shares a bit with the mask.
    void Filter(long mask);
    void RefillControl();
    void Clear();
    // Loads the list of the category's branch with mask 7.
    void SetCategory(long categoryId);
    long GetSelectedId() const;
    // " NAME=\"id\"" for the selected entry, empty when none is selected.
    wxString GetAttribute(const wxString& attributeName) const;

    void SetControl(wxControlWithItems* value) { control = value; }
    wxControlWithItems* GetControl() const { return control; }
    long GetBranchId() const { return branchId; }
    long GetCategoryId() const { return categoryId; }
    const std::vector<wxString>& GetTexts() const { return texts; }
    // "%ld$%s" items of the same entries.
    const std::vector<wxString>& GetChoiceItems() const { return choiceItems; }
    const std::vector<long>& GetIds() const { return ids; }
    TEngineRecordset& GetRows() { return *rows; }

private:
    long branchId = 0;
    long categoryId = 0;
    std::vector<wxString> texts;
    std::vector<wxString> choiceItems;
    std::vector<long> ids;
    wxControlWithItems* control = nullptr;
    std::unique_ptr<TEngineRecordset> rows;
    wxString command;
    std::unique_ptr<TEngineQuery> request;
};

// The branches an operator works in (own ones, else the active, else all).
class TOperatorBranches
{
public:
    TOperatorBranches();
    ~TOperatorBranches();
    TOperatorBranches(const TOperatorBranches&) = delete;
    TOperatorBranches& operator=(const TOperatorBranches&) = delete;

    // 0: the session operator.
    bool Load(long operatorId = 0);
    // Comma-separated ids / names when the operator has branches of their
    // own ("-1" when the list is empty); empty otherwise (all branches).
    wxString GetIds();
    wxString GetNames();
    bool HasOwnBranches() const { return ownBranches; }
    TEngineRecordset& GetRows() { return *rows; }

private:
    wxString JoinColumn(const wxString& column);

    bool ownBranches = false;
    std::unique_ptr<TEngineRecordset> rows;
    std::unique_ptr<TEngineQuery> request;
    wxString command;
};

// Settings of the web e-register service (parameter group INT_E_DZN).
class TWebRegisterService
{
public:
    TWebRegisterService();
    ~TWebRegisterService();
    TWebRegisterService(const TWebRegisterService&) = delete;
    TWebRegisterService& operator=(const TWebRegisterService&) = delete;

    // USLUGA, UZYTKOWNIK and HASLO attributes followed by one blank.
    wxString GetServiceAttributes() const;
    // Number of grades the web register keeps, in the answer field ILOSC_OCEN
    // of the request; false (with a message) when the count fails.
    bool CountGrades();

    std::unique_ptr<TEngineQuery> request;
    long registerId = 0;
    bool settingsLoaded = false;
    bool gradeControl = false;
    wxString serviceAddress;
    wxString userName;
    wxString password;
    wxString command;
};

// The owner's parameter list of a kind: its id and the change counter its
// save names (0 and empty when it has none); false (message shown) when the
// read fails.
bool ReadParamListHeader(long ownerId, int kind, long& listId, wxString& changeCounter);

// Sets the strike-out field of the font's native description.
void SetFontStrikethrough(wxFont& font);
// A ";"-separated font description with its ninth field set to "1" (empty
// fields kept, no trailing ";").
wxString StrikeOutFontDescription(const wxString& description);
} // namespace szk
