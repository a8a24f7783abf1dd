// Dialogs shown for real, answered one after another as each comes up, the
// way a user answers them: a timer of the toolkit's main loop that runs
// inside their modal loops too. A step marked fromTop waits until no earlier
// step is still running (it starts from the outermost dialog). After half a
// minute the test fails and what is open is cancelled.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>
#include <wx/dialog.h>
#include <wx/longlong.h>
#include <wx/string.h>
#include <wx/toplevel.h>

typedef struct _GSource GSource;
typedef struct _GtkPrintUnixDialog GtkPrintUnixDialog;

namespace szk::test
{
class RealDialogSteps
{
public:
    struct Step
    {
        std::function<bool()> ready;
        std::function<void()> act;
        bool fromTop = false;
    };

    explicit RealDialogSteps(std::vector<Step> steps);
    ~RealDialogSteps();
    RealDialogSteps(const RealDialogSteps&) = delete;
    RealDialogSteps& operator=(const RealDialogSteps&) = delete;

    std::size_t Done() const { return next; }

    // The innermost modal dialog of the program when it is a T.
    template <class T> static T* TopModal()
    {
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it)
            if (auto* dialog = dynamic_cast<wxDialog*>(*it); dialog && dialog->IsModal())
                return dynamic_cast<T*>(dialog);
        return nullptr;
    }
    // The toolkit's print dialog on the screen.
    static GtkPrintUnixDialog* PrintDialog();

    // The print dialog answered as a user prints to a file: "Print to File"
    // with the file typed, then "Drukuj"; the pages left as the dialog
    // offered them. The first step gives offeredAll whether it offered all
    // pages (when given).
    static std::vector<Step> PrintToFile(const wxString& pdf, bool* offeredAll = nullptr);

private:
    static int Tick(void* data);
    void GiveUp();

    std::vector<Step> steps;
    std::size_t next = 0;
    int running = 0;
    bool givenUp = false;
    wxLongLong started;
    GSource* source = nullptr;
};
} // namespace szk::test
