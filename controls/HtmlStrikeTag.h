// The S tag of every HTML view and printout: its text is drawn struck
// through, one point smaller than the text around it.
#pragma once
#include <wx/html/winpars.h>

namespace szk
{
class wxHTML_Handler_FACES_S : public wxHtmlWinTagHandler
{
public:
    wxString GetSupportedTags() override { return "S"; }
    bool HandleTag(const wxHtmlTag& tag) override;
};

// Created by the toolkit's module system at start-up; adds the S handler to
// every HTML parser the toolkit creates.
class wxHTML_ModuleMyTagModule : public wxHtmlTagsModule
{
public:
    void FillHandlersTable(wxHtmlWinParser* parser) override;

private:
    wxDECLARE_DYNAMIC_CLASS(wxHTML_ModuleMyTagModule);
};

// Referenced by users of HTML windows so that the linker keeps the module
// (a module nobody refers to would be dropped from the static library).
void LinkHtmlStrikeTag();
} // namespace szk
