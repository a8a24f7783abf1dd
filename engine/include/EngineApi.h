// C entry points of the data engine library (libszkengine.so).
//
// Every text is 8-bit windows-1250 and NUL-terminated. A returned pointer
// refers to a buffer owned by the library and stays valid until the next
// call of the same entry point on the same thread.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define SZK_ENGINE_EXPORT __attribute__((visibility("default")))

// Runs one command text (optionally "<@_CMD>", the XML declaration, one root
// element) and returns the whole answer envelope. Blocks until done.
SZK_ENGINE_EXPORT const char* Akcja(const char* request);

// Progress text of the command running on another thread; "STOP" asks that
// command to end (it then answers ERR and writes nothing).
SZK_ENGINE_EXPORT const char* InformacjaZwrotna(const char* stop);

// 0: the database file is read without a map of it (copied into the page
// cache), 1: through a map (the default). The file open changes at the next
// command, a file opened later at its opening.
SZK_ENGINE_EXPORT void MapowaniePlikuBazy(int mapped);

// Lower-case hexadecimal MD5 digest of the text.
SZK_ENGINE_EXPORT const char* Md5Digest(const char* text);

// 1 when the address is a valid e-mail address, 0 otherwise.
SZK_ENGINE_EXPORT int SprawdzEmail(const char* address);

// Encodes and decodes a stored password with the given key; the encoded text
// holds only characters that may stand in an attribute without escaping.
SZK_ENGINE_EXPORT const char* BlowfishEncode(const char* text, const char* key);
SZK_ENGINE_EXPORT const char* BlowfishDecode(const char* text, const char* key);

#ifdef __cplusplus
}
#endif
