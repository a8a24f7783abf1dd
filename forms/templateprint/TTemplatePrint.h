// One printout of a stored template for one record: reads the template,
// runs its field script, asks its extra fields, sends the print command and
// shows the HTML or text, or prints the form through the print-position
// dialog.
#pragma once
#include "core/PrinterSettings.h"
#include "core/TEngineQuery.h"
#include "forms/templateprint/THelpText.h"
#include <functional>
#include <wx/string.h>

class wxWindow;
class wxXmlNode;

namespace szk
{
class TTemplatePrint
{
public:
    // Template formats (WZORZEC.FORMAT).
    static constexpr int kFormatHtml = 1;
    static constexpr int kFormatForm = 4;
    static constexpr int kFormatText = 5;
    static constexpr int kFormatTabular = 6;

    // Shows an HTML printout in the main window's page.
    using MainPage = std::function<void(const wxString& html)>;

    // Reads the template at once; HTML printouts go to the main page when
    // one is given (and the operator does not want them in a window).
    TTemplatePrint(long templateId, wxWindow* parent, MainPage mainPage = {});
    // The template record already in the caller's answer; sends nothing.
    TTemplatePrint(const TEngineQuery& answer, wxWindow* parent, MainPage mainPage = {});

    bool IsLoaded() const { return loaded; }
    const wxString& GetKey() const { return key; }
    int GetFormat() const { return format; }
    void SetElementId(long id) { element = id; }
    // A form printout is recorded by the write head + the printed document
    // ("]]>" in it written "<-CEND->") + tail once it was printed.
    void SetSaveCommand(const wxString& head, const wxString& tail)
    {
        saveHead = head;
        saveTail = tail;
    }
    void SetQuestion(const wxString& text) { question = text; }
    // A form printout is only previewed: nothing printed or recorded.
    void SetPreviewOnly(bool on) { previewOnly = on; }
    void SetFieldsPrefix(const wxString& text) { fieldsPrefix = text; }

    bool Print();
    bool PrintWithFields(const wxXmlNode* fields, const wxString& section);
    bool Execute(const wxString& values, const wxString& section);
    bool ShowHtml();
    bool PrintForm();

    const wxString& GetCommand() const { return command; }
    const TEngineQuery& GetRequest() const { return request; }
    // The children of the answer's DATA element as markup, the way a form
    // printout is kept and read back wrapped in DATA.
    static wxString DocumentText(const wxXmlNode& data);

private:
    void ReadRecord(const TEngineQuery& answer);
    // A template that keeps its printouts' history needs writes to print.
    bool HistoryWritable() const;
    // The printed text kept in the template's history.
    void RecordHistory(const wxString& printout);

    long templateId = 0;
    wxWindow* parent = nullptr;
    MainPage mainPage;
    wxString key;
    wxString fields;
    int format = kFormatHtml;
    PrinterSettings page;
    bool loaded = false;
    bool history = false;
    long element = 0;
    wxString saveHead;
    wxString saveTail;
    wxString question;
    bool previewOnly = false;
    wxString fieldsPrefix;
    THelpText help;
    TEngineQuery request;
    wxString command;
};
} // namespace szk
