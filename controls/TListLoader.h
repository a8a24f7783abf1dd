// Runs a list's engine command and holds its answer as the recordset that a
// list model shows; the answer stays while the model shows it.
#pragma once
#include "core/TEngineQuery.h"
#include <memory>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class TEngineRecordset;

class TListLoader
{
public:
    TListLoader();
    ~TListLoader();
    TListLoader(const TListLoader&) = delete;
    TListLoader& operator=(const TListLoader&) = delete;

    // Runs the command; on success its answer is attached to the rows and the
    // command kept for Rerun. False (rows unchanged) on failure.
    bool Load(const wxString& command, bool showMessages = true, bool background = false);
    // Runs the kept command again; true without one.
    bool Rerun(bool showMessages = true, bool background = false);
    void SetCommand(const wxString& text) { command = text; }
    const wxString& GetCommand() const { return command; }

    // Attaches an answer (the query's own, with its text rows, or another).
    void AttachAnswer(wxXmlNode* answer);
    // Frees the answer and the rows; the command stays for Rerun.
    void Release();
    // Whether a failed run replaced the answer the rows were attached to.
    bool AnswerReplaced() const { return query.GetAnswerAsIs() != attachedAnswer; }

    TEngineQuery& GetQuery() { return query; }
    TEngineRecordset& GetRows() { return *rows; }

private:
    wxString command;
    TEngineQuery query;
    std::unique_ptr<TEngineRecordset> rows;
    wxXmlNode* attachedAnswer = nullptr;
};
} // namespace szk
