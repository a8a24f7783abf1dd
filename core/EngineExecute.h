// Global execute helpers on MainEngineAdapter, with temporary outputs.
#pragma once
#include <memory>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
// DllCom::Execute of the main adapter; the lvalue form leaves what was sent
// and the raw answer in the command text.
bool EngineExecute(wxString& command, std::unique_ptr<wxXmlNode>& answer, wxString& text,
                   bool showMessages = true, bool background = false);
bool EngineExecute(const wxString& command, std::unique_ptr<wxXmlNode>& answer, wxString& text,
                   bool showMessages = true, bool background = false);
// Write-guarded command whose answer is not needed.
bool EngineExecuteWrite(wxString command, bool showMessages = true, bool background = false);
// Id commands: the id is the text of the answer's DATA.
bool EngineExecuteGetId(wxString command, long& id, bool showMessages = true, bool background = false);
bool EngineGetId(wxString command, long& id, bool showMessages = true, bool background = false);
bool EngineSetId(wxString command, long& id, bool showMessages = true, bool background = false);
// The engine's refusal of a save that names the change counter (ZMIANA_NR)
// the dialog read, after another workstation wrote the record.
inline constexpr const wchar_t* kChangedByAnotherMessage = L"Dane zostały zmienione przez innego operatora";
bool IsChangedByAnotherRefusal(const wxString& engineMessage);
enum class TEditSaveResult
{
    Saved,
    Failed,          // the refusal or the failure has been shown
    ChangedByAnother // nothing shown yet: the dialog offers to reload
};
// An edit dialog's write (answering an id when id is given, as EngineSetId),
// with the refusal for a record changed meanwhile left to the dialog.
TEditSaveResult EngineSaveEdit(wxString command, long* id = nullptr);
// Id of an answer node as the id commands read it; false when DATA has no child.
bool ReadAnswerId(const wxXmlNode* answer, long& id);

// Whether the second engine library was loaded at start-up.
bool IsSecondEngineLoaded();
} // namespace szk
