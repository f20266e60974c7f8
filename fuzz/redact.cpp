// The log's redaction: no text may crash it, and a secret on a line of its own after any
// text is still blanked.
#include <cstdlib>
#include <string>

#include "engine/Redact.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    engine::Redact(input);
    // A secret the input does not already hold, so every copy of it in the output leaked.
    std::string marker = "S3cr3tV4lu3";
    while (input.find(marker) != std::string::npos) marker += 'x';
    for (const char* line : {"\npassword=", "\nAuthorization: Bearer ", "\n\"refreshToken\":\""}) {
        const std::string redacted = engine::Redact(input + line + marker + "\n");
        if (redacted.find(marker) != std::string::npos) std::abort();
    }
    return 0;
}
