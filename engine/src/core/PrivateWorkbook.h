// A workbook written in a private temporary folder and read back whole: never
// through a link onto the engine's own files, never half-written. The folder
// goes with the object.
#pragma once

#include "core/XlsxApi.h"

#include <cstddef>
#include <string>

namespace szk::engine
{

class PrivateWorkbook
{
public:
    // Throws EngineError(failure) when the folder or the workbook cannot be made.
    explicit PrivateWorkbook(std::string failure);
    ~PrivateWorkbook();
    PrivateWorkbook(const PrivateWorkbook&) = delete;
    PrivateWorkbook& operator=(const PrivateWorkbook&) = delete;

    const XlsxApi& api() const { return xlsx_; }
    lxw_workbook* book() const { return book_; }
    // Closes the workbook and answers its bytes (at most maxBytes).
    std::string Finish(std::size_t maxBytes);

private:
    std::string failure_;
    std::string folder_;
    std::string file_;
    const XlsxApi& xlsx_;
    lxw_workbook* book_ = nullptr;
};

} // namespace szk::engine
