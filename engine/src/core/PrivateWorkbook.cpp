/*
 * Makes a workbook file in a fresh temporary folder, lets callers fill it through api() and
 * book(), then hands back its bytes. Finish comes last and only once, because it gives up the
 * workbook handle. Each failure checked here throws the caller's own message.
 */
#include "core/PrivateWorkbook.h"

#include "core/EngineCore.h"
#include "core/FolderFiles.h"

#include <filesystem>
#include <stdlib.h>

namespace szk::engine
{

PrivateWorkbook::PrivateWorkbook(std::string failure)
    : failure_(std::move(failure)), xlsx_(LibraryApi<XlsxApi>())
{
    std::string folder = (std::filesystem::temp_directory_path() / "szk-arkusz-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        throw EngineError(failure_);
    folder_ = folder;
    file_ = folder_ + "/arkusz.xlsx";
    book_ = xlsx_.workbookNew(file_.c_str());
    if (!book_)
    {
        // A constructor that throws gets no destructor call, so the folder is removed here.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        throw EngineError(failure_);
    }
}

PrivateWorkbook::~PrivateWorkbook()
{
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::string PrivateWorkbook::Finish(std::size_t maxBytes)
{
    lxw_workbook* book = book_;
    // Cleared first, since closing frees the workbook even when it reports an error.
    book_ = nullptr;
    if (xlsx_.workbookClose(book) != LXW_NO_ERROR)
        throw EngineError(failure_);
    FileDescriptor written = OpenInputFile(file_);
    std::string bytes;
    if (!written.valid() || !ReadWhole(written.get(), maxBytes, bytes))
        throw EngineError(failure_);
    return bytes;
}

} // namespace szk::engine
