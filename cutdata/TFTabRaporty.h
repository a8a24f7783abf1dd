// "Raporty tabelaryczne": the tabular report templates of the machine-data
// module; new, edit and copy open the template editor, "Podgląd raportu"
// runs the chosen one. A window of its own (not modal), so that the editors
// it opens are worked in beside it.
#pragma once
#include "cutdata/TabularTemplateOpener.h"
#include "lists/ILista.h"

namespace szk
{
class TFTabWzorzec;

// The template kind of the module's reports (its key "t.dane_maszynowe").
inline constexpr int kCutDataReportKind = 42;

class TFTabRaporty : public ILista, public TabularTemplateOpener
{
public:
    explicit TFTabRaporty(wxWindow* parent);

    TFTabWzorzec* NewTemplate();
    TFTabWzorzec* EditTemplate();
    TFTabWzorzec* CopyTemplate();
    void DeleteTemplate();
    void RunTemplate();

    void TemplateSaved(long id, bool isNew) override;

protected:
    void BuildListCommand() override;
    void GetColumns() override;
    void Add() override { NewTemplate(); }
    void Edit() override { EditTemplate(); }
    void Delete() override { DeleteTemplate(); }
    void View() override { RunTemplate(); }
    void ExtraAction() override { CopyTemplate(); }

private:
    TFTabWzorzec* OpenEditor();
};

// Opens the list (once; a second call brings it to the front).
TFTabRaporty* ShowCutDataReports(wxWindow* parent);
} // namespace szk
