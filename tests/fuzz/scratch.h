// Shared by the file fuzzers: a private scratch working directory with a media/ folder, and the input placed in it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/records.h"

// The readers take paths relative to the working directory, so each input is read inside a directory
// of the fuzzer's own, made once and removed when the fuzzer exits normally (a crash leaves it for a look).
inline const char* scratchDirectory()
{
    // A plain array, still there when the exit handler runs after the static strings are gone.
    static char name[] = "/tmp/plexaro-fuzz-XXXXXX";
    static const bool made = [] {
        if (!mkdtemp(name) || mkdir((std::string(name) + "/media").c_str(), 0755) != 0) std::abort();
        std::atexit([] {
            for (const char* file : {"/media/data.txt", "/media/tekst.txt", "/media/labels.txt", "/media/settings.ini",
                                     "/media/settings.ini.new", "/media", ""})
                std::remove((std::string(name) + file).c_str());
        });
        return true;
    }();
    (void)made;
    return name;
}

// Stepped into for each input and left again, so libFuzzer's own relative paths (corpus directories,
// artifacts) keep the meaning they had on the command line.
class InScratchDirectory {
public:
    InScratchDirectory() : home_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (home_ < 0 || chdir(scratchDirectory()) != 0) std::abort();
    }
    ~InScratchDirectory()
    {
        if (fchdir(home_) != 0) std::abort();
        close(home_);
    }
    InScratchDirectory(const InScratchDirectory&) = delete;
    InScratchDirectory& operator=(const InScratchDirectory&) = delete;

private:
    int home_;
};

// The whole file as it is now; empty when it cannot be read.
inline std::string fileBytes(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input becomes the file at path, and the game's record starts fresh for the reader.
inline void placeInput(const char* path, const uint8_t* data, size_t size)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    game = GameState{};
}
