// In-memory copies of one category tree, loaded once and kept until marked
// out of date.
#pragma once
#include <memory>
#include <wx/datetime.h>
#include <wx/string.h>

namespace szk
{
class TEngineQuery;
class TEngineRecordset;

class XmlList
{
public:
    virtual ~XmlList() = default;
    // Top category id (-1: the whole tree) and whether pupil counts are
    // wanted; true when the rows are current afterwards.
    virtual bool Load(long topId = -1, bool withCounts = false) = 0;
};

// A category tree as a table answer, one row per category, ordered by
// branch, depth and name.
class TListaKategoria : public XmlList
{
public:
    explicit TListaKategoria(const wxString& space = wxString());
    ~TListaKategoria() override;
    TListaKategoria(const TListaKategoria&) = delete;
    TListaKategoria& operator=(const TListaKategoria&) = delete;

    // Nothing is sent while the list is loaded, whatever is asked for.
    bool Load(long topId = -1, bool withCounts = false) override;
    // Comma-separated ids from the category up to its branch ("17,5,2");
    // empty when the id is not in the list.
    wxString GetPath(long id);

    TEngineRecordset& GetRows() { return *rows; }
    TEngineQuery& GetQuery() { return *request; }
    const wxString& GetSpace() const { return space; }
    void SetSpace(const wxString& value) { space = value; }
    bool IsLoaded() const { return loaded; }
    // False marks the list out of date: the next load asks the engine again.
    void SetLoaded(bool value) { loaded = value; }
    void MarkOutOfDate() { loaded = false; }
    const wxDateTime& GetLoadTime() const { return loadTime; }
    // How many times the list was read from the engine.
    long GetLoadCount() const { return loads; }

protected:
    // Space named in the load command.
    virtual wxString CommandSpace() const { return space; }

    std::unique_ptr<TEngineRecordset> rows;
    std::unique_ptr<TEngineQuery> request;
    wxString space;
    bool loaded = false;
    wxDateTime loadTime;
    long loads = 0;
};
} // namespace szk
