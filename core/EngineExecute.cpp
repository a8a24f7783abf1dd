/*
 * Runs command texts through MainEngineAdapter and reduces the answers to success, an id or a save
 * result. Writing helpers first check WritesAllowed, then call MarkNextWrite just before
 * executing, so nothing may be sent in between. EngineSaveEdit builds on the same helpers with
 * their messages off and sorts a failure by the shared LastEngineMessage.
 */
#include "core/EngineExecute.h"
#include "core/DllCom.h"
#include "core/EngineLibrary.h"
#include "core/TextHelpers.h"
#include <wx/msgdlg.h>
#include <wx/xml/xml.h>

namespace szk
{
bool EngineExecute(wxString& command, std::unique_ptr<wxXmlNode>& answer, wxString& text, bool showMessages,
                   bool background)
{
    return MainEngineAdapter->Execute(command, answer, text, showMessages, background);
}

bool EngineExecute(const wxString& command, std::unique_ptr<wxXmlNode>& answer, wxString& text,
                   bool showMessages, bool background)
{
    // The adapter may rewrite the text it is given, so a copy spares the caller's; being
    // non-const, it also selects the other overload instead of recursing.
    wxString sent = command;
    return EngineExecute(sent, answer, text, showMessages, background);
}

bool EngineExecuteWrite(wxString command, bool showMessages, bool background)
{
    if (!WritesAllowed)
    {
        wxMessageBox(_(L"Zapis do bazy danych nie jest możliwy\n") + HideCommandSecrets(command), _(L"Błąd"),
                     wxOK | wxICON_ERROR);
        return false;
    }
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    MainEngineAdapter->MarkNextWrite();
    return EngineExecute(command, answer, text, showMessages, background);
}

bool ReadAnswerId(const wxXmlNode* answer, long& id)
{
    // Only the first child counts: <DATA>15</DATA> gives 15, while an empty DATA returns false and
    // leaves id as it was.
    if (!answer || answer->GetName() != "DATA" || !answer->GetChildren())
        return false;
    // An element child has no content of its own and reads as 0.
    id = StrToLong(answer->GetChildren()->GetContent());
    return true;
}

bool EngineExecuteGetId(wxString command, long& id, bool showMessages, bool background)
{
    std::unique_ptr<wxXmlNode> answer;
    wxString text;
    if (!EngineExecute(command, answer, text, showMessages, background))
        return false;
    if (!ReadAnswerId(answer.get(), id))
    {
        wxMessageBox(_(L"Niepoprawny format odpowiedzi z modułu danych-id elementu nie jest podane"),
                     _(L"Błąd"), wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

bool EngineGetId(wxString command, long& id, bool showMessages, bool background)
{
    // Unlike EngineSetId, this neither checks WritesAllowed nor marks a write, so it suits reading
    // commands.
    return EngineExecuteGetId(std::move(command), id, showMessages, background);
}

bool EngineSetId(wxString command, long& id, bool showMessages, bool background)
{
    if (!WritesAllowed)
    {
        wxMessageBox(_(L"Zapis do bazy danych nie jest możliwy"), _(L"Błąd"), wxOK | wxICON_ERROR);
        return false;
    }
    MainEngineAdapter->MarkNextWrite();
    return EngineExecuteGetId(std::move(command), id, showMessages, background);
}

bool IsChangedByAnotherRefusal(const wxString& engineMessage)
{
    // A prefix match, so any text the engine appends does not matter; an empty message is no
    // refusal.
    return engineMessage.StartsWith(kChangedByAnotherMessage);
}

TEditSaveResult EngineSaveEdit(wxString command, long* id)
{
    if (!WritesAllowed)
    {
        wxMessageBox(_(L"Zapis do bazy danych nie jest możliwy"), _(L"Błąd"), wxOK | wxICON_ERROR);
        return TEditSaveResult::Failed;
    }
    // Cleared first, so that a message left by an earlier command is not taken for this save's
    // refusal.
    LastEngineMessage.clear();
    // A save answering its id goes under a write key as the others.
    if (id)
        MainEngineAdapter->MarkNextWrite();
    if (id ? EngineExecuteGetId(std::move(command), *id, false)
           : EngineExecuteWrite(std::move(command), false))
        return TEditSaveResult::Saved;
    // Tested before the general box below, since the dialog answers this refusal itself.
    if (IsChangedByAnotherRefusal(LastEngineMessage))
        return TEditSaveResult::ChangedByAnother;
    // A lost connection has been dealt with by the adapter.
    if (!LastEngineMessage.empty() && !LastEngineMessage.StartsWith("TCP:"))
        wxMessageBox(LastEngineMessage, _(L"Błąd"), wxOK | wxICON_ERROR);
    return TEditSaveResult::Failed;
}

bool IsSecondEngineLoaded()
{
    // Becomes true only after LoadSecondEngineLibrary has found both entry points.
    return SecondEngineLoaded;
}
} // namespace szk
