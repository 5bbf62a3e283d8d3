#pragma once
// Where the generator's output goes. Generators queue one job per file (a picture or a sound
// under its resource name); Run renders and writes them on several threads, since encoding the
// pictures is most of the work. The manifest lists the files in the order they were queued,
// whatever order the threads finish in, so the output is the same on every run.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "draw.h"

namespace AssetGen {

// Border insets of a nine-slice sprite, in pixels: the corners are kept, the edges stretch.
struct NineSlice {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class AssetSink {
public:
    // Creates the folder if needed; throws std::runtime_error with the reason when it cannot.
    explicit AssetSink(std::filesystem::path outFolder);

    // name is the resource name without extension ("Cards/AS"); `note` is free text for the
    // manifest ("pad 16").
    void Picture(const std::string& name, std::function<Canvas()> render,
                 const std::string& note = "");
    // An opaque picture of fine detail (a felt) written as JPEG (name + ".jpg").
    void Photo(const std::string& name, std::function<Canvas()> render);
    // A card picture, of which the game decodes dozens at once, written as QOI (name + ".qoi").
    void CardPicture(const std::string& name, std::function<Canvas()> render,
                     const std::string& note = "");
    void NineSlicePicture(const std::string& name, std::function<Canvas()> render,
                          const NineSlice& insets);
    // A square vector drawing written as SVG (name + ".svg"); `paint` draws in a `size`-unit
    // square.
    void Drawing(const std::string& name, int size, Painter paint);
    // Mono samples in [-1, 1] at kSampleRate, written as 16-bit PCM.
    void Sound(const std::string& name, std::function<std::vector<float>()> synthesise);
    // Copies a file in unchanged; `relative` includes the extension ("Fonts/DejaVuSans.ttf").
    void Copy(const std::filesystem::path& from, const std::string& relative);

    // Runs every queued job on up to `threads` threads. Throws std::runtime_error with the first
    // failure (in queue order) once all jobs have ended.
    void Run(unsigned threads);
    // Writes manifest.txt listing every file written.
    void WriteManifest() const;

    size_t Count() const { return jobs.size(); }

private:
    struct Job {
        std::string relative;  // path under the root, with extension
        // Writes the file to the given path; returns the manifest details after the path.
        std::function<std::string(const std::filesystem::path&)> produce;
    };

    using Writer = std::function<bool(const std::filesystem::path& path, const Canvas& canvas,
                                      std::string& error)>;
    // A picture in another format than PNG, at `relative` (with its extension).
    void NotPng(std::string relative, std::function<Canvas()> render, Writer write,
                std::string note);

    std::filesystem::path root;
    std::vector<Job> jobs;
    std::vector<std::string> lines;
};

}  // namespace AssetGen
