/*
 * Shows a client's photograph in a scrolling view with two buttons beside it. LoadPhoto asks the
 * engine for the picture, keeps the Base64 text in photo and passes the decoded bytes to the view.
 */
#include "forms/TPZdjecie.h"

#include "core/CommandText.h"
#include "core/TEngineQuery.h"
#include "core/TextHelpers.h"
#include "lists/TImageWindow.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace szk
{
TPZdjecie::TPZdjecie(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    // Button events travel up from the child to this panel, so binding here by id works before the
    // buttons themselves exist.
    Bind(wxEVT_BUTTON, &TPZdjecie::OnFetch, this, TPZdjecie::FetchButtonId);
    Bind(wxEVT_BUTTON, &TPZdjecie::OnClear, this, TPZdjecie::ClearButtonId);
    auto* box = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    view = new TImageWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL,
                            "scrolledWindow");
    view->SetMinSize(wxSize(350, 450));
    auto* fetch = new wxButton(this, FetchButtonId, _(L"Pobierz"));
    auto* clear = new wxButton(this, ClearButtonId, _(L"Wyczyść"));
    auto* grid = new wxFlexGridSizer(1, 2, 0, 0);
    auto* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    boxSizer->Add(view, 1, wxEXPAND);
    grid->Add(boxSizer, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(fetch, 0, wxALL, 5);
    buttons->Add(clear, 0, wxALL, 5);
    grid->Add(buttons, 1, wxEXPAND | wxTOP, 10);
    SetSizerAndFit(grid);
}

bool TPZdjecie::LoadPhoto(long clientId)
{
    TEngineQuery query;
    // A failed query returns before photo or the view is changed, so whatever was shown before
    // remains.
    if (!query.Execute(FormatCommand("<KLIENT_ZDJECIE ID_KLIENT=\"%ld\"/>", clientId), true, false))
        return false;
    photo = query.GetField("ZDJECIE");
    view->ResetViewSize();
    // A client without a photograph gives an empty field: nothing is decoded, yet the call still
    // returns true, so the result tells whether the query worked and not whether a picture exists.
    if (!photo.empty())
        view->LoadFromBytes(Base64Decode(photo));
    return true;
}

void TPZdjecie::OnFetch(wxCommandEvent&)
{
    // The client has no command that stores a photograph.
}

void TPZdjecie::OnClear(wxCommandEvent&)
{
    view->Clear();
}
} // namespace szk
