/*
 * Keeps the tools above the grade grid in step with the user's rights, the grade list's type and
 * preview mode. CreateTools puts in the base tools, and one of the Add methods then adds those of
 * the list's type once SwitchListTypeTools has removed another type's. Reset readies the bar for
 * the next list and, where it can, leaves the tools standing but marked as stale, so that a list
 * of the same type needs no rebuilding. The fields mode, listTypeTools and staleListTypeTools have
 * to describe the tools really on the bar.
 */
#include "grades/grid/TOcenyToolbar.h"
#include "core/ProgramIcons.h"
#include "core/TRights.h"
#include "core/TSessionOperator.h"

#include <wx/bitmap.h>
#include <wx/image.h>

namespace szk
{
namespace
{
namespace SZK_LOCAL
{
constexpr int kPreviewMode = 2;
constexpr int kEditingTools[] = {GradeToolRefreshPersons, GradeToolRefreshSubjects,
                                 GradeToolEditSubjects,   GradeToolSerialAdditionalData,
                                 GradeToolSerialGrades,   GradeToolGradeDescription};
constexpr int kListTypeTools[] = {GradeToolCopyGrades, GradeToolFillFinalGrades, GradeToolAnalyseFinalGrades};

// With rights control switched off every tool is allowed and the session is not asked.
bool ToolAllowed(long right)
{
    return !RightsControl || SessionHoldsRight(right);
}

// A grid with a green arrow: the export tool's own picture.
wxBitmap ExportIcon()
{
    wxImage image(32, 32);
    image.SetRGB(wxRect(0, 0, 32, 32), 255, 255, 255);
    // The lines fall at 2, 9, 16 and 23 in both directions; the next step, 30, ends the loop.
    for (int i = 2; i < 30; i += 7)
    {
        image.SetRGB(wxRect(2, i, 28, 1), 30, 110, 60);
        image.SetRGB(wxRect(i, 2, 1, 28), 30, 110, 60);
    }
    image.SetRGB(wxRect(10, 14, 14, 4), 40, 170, 70);
    return wxBitmap(image);
}
} // namespace SZK_LOCAL
} // namespace

TOcenyToolbar::TOcenyToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
    : TMeasuredToolBar(parent, id, pos, size, wxTB_FLAT)
{
    CreateTools();
    mode = 1;
}

void TOcenyToolbar::AddGradeTool(int id, const wxString& caption, const wxString& icon)
{
    AddTool(id, caption, LoadProgramIcon(icon, 32), wxNullBitmap, wxITEM_NORMAL, caption, wxEmptyString);
}

void TOcenyToolbar::CreateTools()
{
    SetToolBitmapSize(wxSize(32, 32));
    AddGradeTool(GradeToolRefreshPersons, _("Odśwież listę dziennikową"), "pics\\dziennik_odswiez.png");
    AddGradeTool(GradeToolRefreshSubjects, _("Odśwież listę przedmiotów"), "pics\\przedmioty_odswiez.png");
    if (SZK_LOCAL::ToolAllowed(kRightEditGradeListSubjects))
        AddGradeTool(GradeToolEditSubjects, _("Edycja listy przedmiotów"), "pics\\przedmioty.png");
    AddGradeTool(GradeToolAdditionalData, _("Dodatkowe dane"), "pics\\write.png");
    AddGradeTool(GradeToolSerialAdditionalData, _("Seryjne dopisywanie danych dodatkowych"),
                 "pics\\select_all.png");
    AddGradeTool(GradeToolSerialGrades, _("Seryjne wpisywanie ocen"), "pics\\fill_all.png");
    AddGradeTool(GradeToolGradeDescription, _("Opis dla oceny"), "pics\\edit.png");
    AddGradeTool(GradeToolViewSubjects, _("Przegląd listy przedmiotów"), "pics\\viewmag.png");
    if (SZK_LOCAL::ToolAllowed(kRightExportGradeTable))
    {
        const wxString caption = _("Eksport do arkusza kalkulacyjnego");
        AddTool(GradeToolExport, caption, SZK_LOCAL::ExportIcon(), wxNullBitmap, wxITEM_NORMAL, caption,
                wxEmptyString);
    }
    Realize();
}

void TOcenyToolbar::AddListTypeTool(int id, const wxString& caption, const wxString& icon)
{
    AddGradeTool(id, caption, icon);
}

void TOcenyToolbar::AddSemesterGradesTools()
{
    // Preview mode is tested first, so that SwitchListTypeTools neither removes tools nor records
    // a type there. A false answer from it means that this type's tools already stand. The three
    // methods below work the same way.
    if (mode == SZK_LOCAL::kPreviewMode || !SwitchListTypeTools(1))
        return;
    AddListTypeTool(GradeToolCopyGrades, _("Skopiuj oceny z klasyfikacji semestralnej"), "pics\\down.png");
    Realize();
}

void TOcenyToolbar::AddCertificateTools()
{
    if (mode == SZK_LOCAL::kPreviewMode || !SwitchListTypeTools(2))
        return;
    AddListTypeTool(GradeToolCopyGrades, _("Skopiuj oceny z ocen semestralnych lub końcowych"),
                    "pics\\down.png");
    Realize();
}

void TOcenyToolbar::AddSemesterClassificationTools()
{
    if (mode == SZK_LOCAL::kPreviewMode || !SwitchListTypeTools(3))
        return;
    AddListTypeTool(GradeToolCopyGrades, _("Skopiuj oceny z ocen semestralnych"), "pics\\down.png");
    Realize();
}

void TOcenyToolbar::AddFinalClassificationTools()
{
    if (mode == SZK_LOCAL::kPreviewMode || !SwitchListTypeTools(4))
        return;
    AddListTypeTool(GradeToolFillFinalGrades, _("Wypełnij oceny z ocen semestralnych"), "pics\\down.png");
    AddListTypeTool(GradeToolAnalyseFinalGrades, _("Analiza wypełnienia ocen z ocen semestralnych"),
                    "pics\\administracja.png");
    Realize();
}

void TOcenyToolbar::SetPreviewMode()
{
    mode = SZK_LOCAL::kPreviewMode;
    // A tool may be absent for lack of the right, so each id is looked up before it is deleted.
    for (int id : SZK_LOCAL::kEditingTools)
        if (FindById(id))
            DeleteTool(id);
    // In preview mode the Add methods return before they switch types, so the tools left from the
    // last list are taken away here.
    if (staleListTypeTools)
        SwitchListTypeTools(0);
    Realize();
}

bool TOcenyToolbar::SwitchListTypeTools(int type)
{
    // Cleared even when the type stays the same: the kept tools now belong to the current list,
    // and SetPreviewMode must not take them for leftovers.
    staleListTypeTools = false;
    if (listTypeTools == type)
        return false;
    for (int id : SZK_LOCAL::kListTypeTools)
        if (FindById(id))
            DeleteTool(id);
    listTypeTools = type;
    return true;
}

void TOcenyToolbar::Reset()
{
    // The rights may have changed with another log-in: the base tools are made anew then.
    const bool sameRights =
        (FindById(GradeToolEditSubjects) != nullptr) == SZK_LOCAL::ToolAllowed(kRightEditGradeListSubjects) &&
        (FindById(GradeToolExport) != nullptr) == SZK_LOCAL::ToolAllowed(kRightExportGradeTable);
    if (mode == SZK_LOCAL::kPreviewMode || !sameRights)
    {
        // ClearTools takes the list type's tools too, so the recorded type goes back to 0;
        // otherwise the next list of that type would get no tools.
        ClearTools();
        CreateTools();
        mode = 1;
        listTypeTools = 0;
        staleListTypeTools = false;
        return;
    }
    staleListTypeTools = listTypeTools != 0;
    EnableTool(GradeToolGradeDescription, true);
}
} // namespace szk
