// Null-tolerant string, memory and number-text helpers.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

uint16_t StrLen(const char* text);
size_t StrNLen(const char* text, size_t n);
bool MemEqual(const void* a, const void* b, size_t n);
uint8_t* CopyBytes(void* destination, const void* source, size_t n);
void FillBytes(void* area, uint8_t value, size_t n);
void ZeroBytes(void* area, size_t n);
// Copies the text without its terminating zero; returns the characters copied.
size_t CopyText(char* destination, const char* text);
// Two upper-case hex digits per byte, no terminator; returns out + 2n.
char* HexEncode(char* out, const uint8_t* bytes, size_t n);
// First occurrence of text in data; remaining is lowered to the bytes behind the match.
const uint8_t* FindText(const uint8_t* data, size_t& remaining, const char* text);
// The value in decimal without leading zeros, no terminator; returns the end.
char* ByteToDec(char* out, uint16_t value);

}  // namespace qv
