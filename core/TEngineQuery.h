// Request object: runs commands through an adapter and keeps the answer.
#pragma once
#include <memory>
#include <wx/string.h>

class wxXmlNode;

namespace szk
{
class DllCom;
class TLightRecord;
class TLightTableRows;

class TEngineQuery
{
public:
    TEngineQuery();
    ~TEngineQuery();
    TEngineQuery(const TEngineQuery&) = delete;
    TEngineQuery& operator=(const TEngineQuery&) = delete;

    // Later commands go through this adapter (none: MainEngineAdapter).
    void SetAdapter(DllCom* adapter) { this->adapter = adapter; }
    DllCom* GetAdapter() const { return adapter; }

    bool Execute(wxString command, bool showMessages = true, bool background = false);
    bool ExecuteWrite(wxString command, bool showMessages = true, bool background = false);
    bool SetId(wxString command, long& id, bool showMessages = true, bool background = false);
    bool GetId(wxString command, long& id, bool showMessages = true, bool background = false);
    bool ExecuteSecond(wxString command, bool showMessages = true, bool background = false);
    bool ExecuteWriteSecond(wxString command, bool showMessages = true, bool background = false);
    // The ready text becomes the answer as if the engine had sent it in DATA.
    bool LoadFromText(const wxString& text, bool showMessages = true);
    // Frees the latest answer and what was sent with it.
    void Clear();

    // DATA or SDATA element of the latest answer that had one; may be null.
    // Rows kept as text are built into its table first.
    wxXmlNode* GetAnswer() const;
    // Later answers keep a table's rows as text (see TLightTableRows) until
    // GetAnswer or a recordset needs them as elements.
    void KeepTableRowsAsText(bool on) { keepRowsAsText = on; }
    // Later record answers (DATA holding one element of leaf fields) are
    // kept as text (see TLightRecord): GetField reads them in place, and
    // GetAnswer parses them first.
    void KeepRecordAsText(bool on) { keepRecordAsText = on; }
    // Later answers whose payload is a record (REKORD) leave it out of the
    // answer's tree: DATA comes back empty and TakeText gives the payload.
    void LeaveRecordUnparsed(bool on) { leaveRecordUnparsed = on; }
    // The text payload without a copy: raw receives the text it lies in
    // (moved out of the query), from and length where it lies.
    void TakeText(wxString& raw, size_t& from, size_t& length);
    // The text payload moved out (copied only when it lies within more).
    void TakeText(wxString& text);
    // The answer as it is: its table's rows may be childless handles, its
    // record not parsed yet.
    wxXmlNode* GetAnswerAsIs() const { return answer.get(); }
    // The latest answer's rows kept as text; null when none or built.
    std::shared_ptr<TLightTableRows> GetLightRows() const;
    // The text payload; of a table answer copied out of the raw answer only
    // when first asked for.
    const wxString& GetText() const;
    int GetAnswerKind() const { return answerKind; }
    // What the latest command sent, followed by the raw answer (of a long
    // answer its beginning).
    const wxString& GetSentText() const;
    // The DESC of the latest answer (the engine's error or message).
    const wxString& GetDescription() const { return description; }

    wxString GetField(const wxString& name) const;
    // A field that holds stored markup (formatted text), decoded once as the
    // answer carries it: its own references stay.
    wxString GetMarkupField(const wxString& name) const;
    wxXmlNode* FindNode(const wxString& name) const;
    void SetField(const wxString& name, const wxString& value);
    long GetFieldLong(const wxString& name) const;
    long GetFieldLongOrZero(const wxString& name) const;
    double GetFieldDouble(const wxString& name) const;

private:
    bool RunOn(DllCom& on, wxString& command, bool showMessages, bool background);

    // The rows kept as text go with the answer they belong to.
    void DropLightRows();

    DllCom* adapter = nullptr;
    std::unique_ptr<wxXmlNode> answer;
    std::shared_ptr<TLightTableRows> lightRows;
    bool keepRowsAsText = false;
    std::unique_ptr<TLightRecord> lightRecord;
    bool keepRecordAsText = false;
    bool leaveRecordUnparsed = false;
    mutable wxString text;
    // A table answer's raw text and where its payload lies, until GetText.
    mutable wxString deferredRaw;
    size_t deferredFrom = 0;
    size_t deferredLength = 0;
    mutable bool textDeferred = false;
    mutable wxString sent;
    // The sent text still lacks the beginning of the deferred raw answer.
    mutable bool sentAnswerDeferred = false;
    wxString description;
    int answerKind = 1;
};
} // namespace szk
