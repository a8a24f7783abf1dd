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
// Id of an answer node as the id commands read it; false when DATA has no child.
bool ReadAnswerId(const wxXmlNode* answer, long& id);

// Whether the second engine library was loaded at start-up.
bool IsSecondEngineLoaded();
} // namespace szk
