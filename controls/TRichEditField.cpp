#include "controls/TRichEditField.h"
#include "core/EngineLibrary.h"
#include "richtext/RichTextModule.h"
#include <wx/dynload.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
// The plug-in once loaded, kept until UnloadRichTextLibrary.
wxPluginLibrary* gLibrary = nullptr;
wxString gLibraryFile;
bool gUnloaded = false;

const RichTextModule* LoadRichTextModule()
{
    const wxString file = NextToExecutable("libszkrichtext.so");
    // Loaded as a plug-in (kept for the program's life): the toolkit's
    // rich-text library it brings has a module of its own (the file
    // handlers, the renderer), set up only for libraries loaded so.
    wxPluginLibrary* library = nullptr;
    {
        wxLogNull quiet;
        library = wxPluginManager::LoadLibrary(file, wxDL_NOW);
    }
    gLibrary = library;
    gLibraryFile = file;
    if (library)
        if (auto entry = LibrarySymbol<decltype(&SzkRichTextModule)>(*library, "SzkRichTextModule"))
            return entry();
    wxLogError(_(L"Nie można załadować modułu edytora tekstu: %s"), file);
    return nullptr;
}

// The library's entry points, opened at the first call (an error is
// reported once); null when it cannot be opened.
const RichTextModule* RichText()
{
    if (gUnloaded)
        return nullptr;
    static const RichTextModule* const module = LoadRichTextModule();
    return module;
}
} // namespace SZK_LOCAL
} // namespace

void UnloadRichTextLibrary()
{
    if (!SZK_LOCAL::gLibrary || SZK_LOCAL::gUnloaded)
        return;
    SZK_LOCAL::gUnloaded = true;
    // The plug-in's modules end with it, before the toolkit ends its own.
    wxPluginManager::UnloadLibrary(SZK_LOCAL::gLibraryFile);
    SZK_LOCAL::gLibrary = nullptr;
}

TRichEditField::TRichEditField(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxPanel(parent, id, pos, size, style | wxTAB_TRAVERSAL)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    MakeEditor();
    GetSizer()->SetSizeHints(this);
}

TRichEditField::TRichEditField(wxWindow* parent, OnFirstNeed) : wxPanel(parent, wxID_ANY)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
}

void TRichEditField::MakeEditor()
{
    if (editorMade)
        return;
    editorMade = true;
    const RichTextModule* module = SZK_LOCAL::RichText();
    if (!module)
        return;
    editor = module->createEditor(this);
    GetSizer()->Add(editor, 1, wxEXPAND);
    if (!keptXml.empty())
        module->setContentXml(editor, keptXml);
    InvalidateBestSize();
    Layout();
}

void TRichEditField::NeedEditor() const
{
    const_cast<TRichEditField*>(this)->MakeEditor();
}

void TRichEditField::SetContentXml(const wxString& text)
{
    if (editor)
        SZK_LOCAL::RichText()->setContentXml(editor, text);
    else if (!text.empty())
        keptXml = text;
}

wxString TRichEditField::GetContentXml()
{
    return editor ? SZK_LOCAL::RichText()->getContentXml(editor) : keptXml;
}

void TRichEditField::SetPlainText(const wxString& text)
{
    NeedEditor();
    if (editor)
        SZK_LOCAL::RichText()->setPlainText(editor, text);
    else
        keptPlain = text;
}

wxString TRichEditField::GetPlainText() const
{
    // A kept text is read through the editor; none kept, none is needed.
    if (!keptXml.empty())
        NeedEditor();
    return editor ? SZK_LOCAL::RichText()->getPlainText(editor) : keptPlain;
}

wxString TRichEditField::GetContentHtml()
{
    NeedEditor();
    return editor ? SZK_LOCAL::RichText()->getContentHtml(editor) : wxString();
}

wxString FormattedTextToHtml(const wxString& xml)
{
    if (xml.empty())
        return wxString();
    const RichTextModule* module = SZK_LOCAL::RichText();
    return module ? module->xmlToHtml(xml) : wxString();
}
} // namespace szk
