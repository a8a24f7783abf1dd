// One booking position of an accounting scheme: the account (a number or
// one of the four constants), its texts and side; checked on "Ok" and
// handed back through the getters.
#pragma once
#include <wx/dialog.h>

class wxComboBox;
class wxTextCtrl;

namespace szk
{
class TFSchKsPoz : public wxDialog
{
public:
    explicit TFSchKsPoz(wxWindow* parent);

    // The account number as decimal text, shown by the constant's name.
    void SetRachunek(const wxString& account);
    void SetKonto(const wxString& text);
    void SetUwaga(const wxString& text);
    void SetStrona(const wxString& text);
    void SetTresc(const wxString& text);
    void SetKwota(const wxString& text);
    void SetOpis(const wxString& text);
    void SetWsp(const wxString& text);

    long GetRachunek() const;
    wxString GetKonto() const;
    wxString GetUwaga() const;
    wxString GetTresc() const;
    wxString GetKwota() const;
    wxString GetStrona() const;
    wxString GetOpis() const;
    wxString GetWsp() const;

    wxComboBox* GetRachunekCtrl() const { return account; }
    wxComboBox* GetKontoCtrl() const { return konto; }
    wxComboBox* GetStronaCtrl() const { return side; }
    wxTextCtrl* GetTrescCtrl() const { return text; }

    void OnOk();

private:
    wxComboBox* account;
    wxComboBox* konto;
    wxComboBox* remark;
    wxTextCtrl* text;
    wxTextCtrl* amount;
    wxComboBox* side;
    wxTextCtrl* description;
    wxTextCtrl* factor;
};
} // namespace szk
