// Modal expectations answered by the test: a dialog handed to a function
// that may inspect and fill it and returns its end code, a message box
// whose text begins with or holds a given text, and the save dialog.
#pragma once
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

namespace szk::test
{
template <class Dialog> class ExpectAnswered : public wxExpectModalBase<Dialog, ExpectAnswered<Dialog>>
{
public:
    explicit ExpectAnswered(std::function<int(Dialog*)> answer) : answer(std::move(answer)) {}
    explicit ExpectAnswered(std::function<int(Dialog&)> answer)
        : answer([answer = std::move(answer)](Dialog* dialog) { return answer(*dialog); })
    {
    }

protected:
    // A dialog of the program gets its initialisation as when it is shown.
    int OnInvoked(Dialog* dialog) const override
    {
        if constexpr (std::is_base_of_v<wxDialog, Dialog> && !std::is_base_of_v<wxMessageDialogBase, Dialog>)
            dialog->InitDialog();
        return answer(dialog);
    }

private:
    std::function<int(Dialog*)> answer;
};

// A message box whose text begins with (or holds) a given text, answered
// with answer.
template <bool kAtStart> class BoxWithText : public wxExpectModalBase<wxMessageDialog, BoxWithText<kAtStart>>
{
public:
    explicit BoxWithText(const wxString& text, int answer = wxID_OK) : text(text), answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* box) const override
    {
        const wxString message = box->GetMessage();
        EXPECT_TRUE(kAtStart ? message.StartsWith(text) : message.Contains(text)) << message;
        return answer;
    }

private:
    wxString text;
    int answer;
};
using BoxStartingWith = BoxWithText<true>;
using BoxContaining = BoxWithText<false>;

// The file dialog given a path; the native dialog takes it in only once its
// events ran, which on a loaded machine may take seconds.
inline void TakeFilePath(wxFileDialog& dialog, const wxString& path)
{
    dialog.SetPath(path);
    for (int i = 0; i < 1000 && dialog.GetPath().empty(); ++i)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// The save dialog, answered with a file name, of the file type at type
// when it is not negative.
class SaveAs : public wxExpectModalBase<wxFileDialog, SaveAs>
{
public:
    explicit SaveAs(const wxString& path, int type = -1) : path(path), type(type) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        if (type >= 0)
            dialog->SetFilterIndex(type);
        TakeFilePath(*dialog, path);
        return wxID_OK;
    }

private:
    wxString path;
    int type;
};
} // namespace szk::test
