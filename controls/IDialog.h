// Base of one-record edit dialogs: loads the record by id into the bound
// controls and saves it by insert or update through one of six save roads,
// chosen by the identifier of the save button.
#pragma once
#include "core/TEngineQuery.h"
#include <functional>
#include <wx/dialog.h>

namespace szk
{
enum EditDialogSaveId
{
    SaveIdOk = wxID_OK,
    SaveIdBackground = 9001,
    SaveIdGetId = 9002,
    SaveIdGetIdBackground = 9003,
    SaveIdExecute = 9004,
    SaveIdExecuteBackground = 9006,
};

class IDialog : public wxDialog
{
public:
    IDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    // Reads the record (id 0: a new record, nothing read).
    bool Load(long id, const wxString& context = wxEmptyString);
    // Reads the loaded record again, in the same context.
    bool Reload() { return Load(recordId, loadContext); }
    void EnsureControlsInitialized();
    void SetReadOnly();
    const wxString& GetAnswerText() const { return query.GetText(); }

    long GetRecordId() const { return recordId; }
    void SetExternalQuery(TEngineQuery* q) { externalQuery = q; }
    void SetInsertMessage(const wxString& m) { insertMessage = m; }
    void SetUpdateMessage(const wxString& m) { updateMessage = m; }
    const wxString& GetCommand() const { return command; }
    // Validates and writes the record through the road that returns its id,
    // which becomes the record id; false when nothing was saved.
    bool SaveReturningId(bool background = false);
    // What a save ("Ok" of a stored record, or the id road) refused because
    // another workstation wrote the record since it was read does (offer to
    // read it again); without it the refusal is shown as any other.
    void SetChangedByAnother(std::function<void()> offer) { changedByAnother = std::move(offer); }

protected:
    // The seven steps of derived dialogs.
    virtual void BuildInsertCommand() {}
    virtual void BuildUpdateCommand() {}
    // Attribute text of every bound control of the dialog.
    virtual wxString GetRecordAttributes();
    virtual bool Validate() override { return true; }
    virtual void BuildReadCommand(long id) {}
    virtual bool AfterLoad() { return true; }
    virtual void InitControls() {}

    void OnOk(wxCommandEvent& event);
    void OnSaveBackground(wxCommandEvent& event);
    void OnSaveGetId(wxCommandEvent& event);
    void OnSaveGetIdBackground(wxCommandEvent& event);
    void OnSaveExecute(wxCommandEvent& event);
    void OnSaveExecuteBackground(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);

    TEngineQuery* externalQuery = nullptr;
    bool controlsInitialized = false;
    long recordId = 0;
    wxString loadContext;
    TEngineQuery query;
    wxString command;
    wxString insertMessage;
    wxString updateMessage;

private:
    // Validates and builds the insert or update command; false: send nothing.
    bool ChooseCommand();
    void SaveGetId(bool background);
    void SaveExecute(bool background);

    std::function<void()> changedByAnother;

    wxDECLARE_EVENT_TABLE();
};
} // namespace szk
