// The C entry points of the library.
#include "EngineApi.h"

#include "core/AnswerArena.h"
#include "core/Charset.h"
#include "core/Crypto.h"
#include "core/EmailAddress.h"
#include "core/Engine.h"

#include <cstring>

using namespace szk::engine;

namespace
{

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
// A command buffer above this size is given back after its command.
constexpr std::size_t kKeptCommand = 1 << 20;

std::string_view View(const char* s)
{
    // A null pointer becomes an empty text here, since building a string_view from a null char
    // pointer is undefined.
    return s ? std::string_view(s) : std::string_view();
}

} // namespace

extern "C" const char* Akcja(const char* request)
{
    // Holds only the fallback answer of the catch below; other answers come from WireAnswer. Being
    // thread_local, it outlives the return and is not shared between threads.
    thread_local std::string buffer;
    // The command in UTF-8, in a buffer kept for the thread's next one.
    thread_local std::string command;
    try
    {
        // An ASCII command is the same text in UTF-8: run as it was sent.
        const std::string_view text = View(request);
        const bool ascii = IsAscii(text);
        if (!ascii)
            Cp1250ToUtf8(text, command);
        Answer answer = Engine::instance().run(ascii ? text : std::string_view(command));
        // Done after run, because the view passed to it may point into this buffer. Swapping with
        // an empty string frees the memory, which clear() need not do: a 3 MiB command is
        // released, a 200 KB one keeps its room.
        if (command.capacity() > kKeptCommand)
            std::string().swap(command);
        return WireAnswer(answer, kDeclaration);
    }
    catch (...)
    {
        buffer.assign(kDeclaration);
        // Bytes are windows-1250, as the declaration says. The literal is split before "d" because
        // a hex escape takes every hex digit after it, so "\xB9d" would be read as one escape.
        buffer += "<RESULT><HEADER><STATUS>ERR</STATUS><DESC>B\xB3\xB9"
                  "d wewn\xEAtrzny modu\xB3u danych</DESC></HEADER></RESULT>";
    }
    return buffer.c_str();
}

extern "C" const char* InformacjaZwrotna(const char* stop)
{
    thread_local std::string buffer;
    try
    {
        // Any other text, null included, only reads the progress.
        if (View(stop) == "STOP")
            Engine::instance().requestStop();
        buffer = Utf8ToCp1250(Engine::instance().progressText());
    }
    catch (...)
    {
        buffer.clear();
    }
    return buffer.c_str();
}

extern "C" void MapowaniePlikuBazy(int mapped)
{
    Engine::instance().setFileMapped(mapped != 0);
}

extern "C" const char* Md5Digest(const char* text)
{
    thread_local std::string buffer;
    buffer = Md5Hex(View(text));
    return buffer.c_str();
}

extern "C" int SprawdzEmail(const char* address)
{
    return EmailValid(View(address)) ? 1 : 0;
}

extern "C" const char* BlowfishEncode(const char* text, const char* key)
{
    thread_local std::string buffer;
    try
    {
        buffer = BlowfishEncodeHex(View(text), View(key));
    }
    catch (...)
    {
        // Exceptions must not cross the C boundary, so a failed encoding yields an empty text.
        buffer.clear();
    }
    return buffer.c_str();
}

extern "C" const char* BlowfishDecode(const char* text, const char* key)
{
    thread_local std::string buffer;
    try
    {
        buffer = BlowfishDecodeHex(View(text), View(key));
    }
    catch (...)
    {
        buffer.clear();
    }
    return buffer.c_str();
}
