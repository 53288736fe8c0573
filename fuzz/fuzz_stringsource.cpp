// The text source the string compiler reads: every line parsed, errors
// collected, nothing taken on trust.
#include "FuzzSupport.h"

#include "files/StringFileWriter.h"
#include "files/StringSource.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StringSource source;
    const bool clean = source.parse(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::require(clean == source.errors().empty(), "a clean parse has no errors");
    StringFileWriter writer;
    for (const StringSource::Record& record : source.records()) {
        fuzz::require(record.text.find('\0') == std::string::npos, "a text holds no zero byte");
        writer.add(record.id, record.text);
    }
    fuzz::quiet().forget();
    return 0;
}
