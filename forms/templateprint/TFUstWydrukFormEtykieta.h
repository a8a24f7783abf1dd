// The print-position dialog for small labels: a 70 x 70 mm page without
// margins, label files of the program's files folder and label templates.
#pragma once
#include "forms/templateprint/TFUstWydrukForm.h"
#include <memory>

namespace szk
{
class TFUstWydrukFormEtykieta : public TFUstWydrukForm
{
public:
    TFUstWydrukFormEtykieta(wxWindow* parent, wxWindowID id = -1, const wxString& title = wxString(),
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_DIALOG_STYLE);
    ~TFUstWydrukFormEtykieta() override;

    // "fet<number>.txt" of the program's files folder, never another file.
    static wxString LabelFilePath(long number);
    bool PrintLabelFile(long number);
    bool PrintTemplate(long templateId, long elementId, const wxString& section);
    bool PrintServerFile(long elementId, const wxString& section);
    bool PrintNode(const wxXmlNode* node);

    const wxString& GetLabelDescription() const { return labelDescription; }
    void SetPreviewMode(bool on) { preview = on; }
    void SetLabelControl(wxWindow* control) { labelControl = control; }
    void SetExtraContent(const wxString& text) { extraContent = text; }

private:
    void ApplyLabelPage();

    bool preview = false;
    wxString serverFile = "xml\\wydruk.xml";
    wxWindow* labelControl = nullptr;
    wxString extraContent;
    int labelWidth = 70;
    int labelHeight = 70;
    wxString labelDescription;
    std::unique_ptr<wxXmlNode> loaded;
};
} // namespace szk
