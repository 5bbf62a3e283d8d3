/*
 * Collects asset jobs under relative paths, produces them on several threads and lists the results
 * in a manifest. The registering calls draw nothing: each one appends a job whose closure later
 * writes one file and returns a short detail text. Run creates the folders, shares the jobs among
 * threads, rethrows a failure if there was one, and otherwise builds one line per job.
 * WriteManifest then writes those lines, so the order is register, Run, WriteManifest. During Run
 * the threads share the job list and a counter, and each result goes into the slot of its own job.
 */
#include "asset_sink.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <cairo-svg.h>

#include "jpeg_writer.h"
#include "qoi_writer.h"
#include "wav_writer.h"

namespace AssetGen {

namespace fs = std::filesystem;

AssetSink::AssetSink(fs::path outFolder) : root(std::move(outFolder)) {
    std::error_code error;
    fs::create_directories(root, error);
    // The second test covers a path that exists but is not a folder when no error was reported;
    // the message then has no system text to quote.
    if (error || !fs::is_directory(root)) {
        throw std::runtime_error("cannot create the output folder " + root.string() + ": " +
                                 (error ? error.message() : "not a folder"));
    }
}

// The callback is kept until Run and may execute on another thread, at the same time as other
// callbacks. Whatever it captures by reference must live that long, and state shared between
// callbacks needs its own locking.
void AssetSink::Picture(const std::string& name, std::function<Canvas()> render,
                        const std::string& note) {
    jobs.push_back(Job{name + ".png", [render = std::move(render), note](const fs::path& path) {
                           const Canvas canvas = render();
                           canvas.Flush();
                           const cairo_status_t status =
                               cairo_surface_write_to_png(canvas.Surface(), path.c_str());
                           if (status != CAIRO_STATUS_SUCCESS) {
                               throw std::runtime_error("cannot write " + path.string() + ": " +
                                                        cairo_status_to_string(status));
                           }
                           std::string details = std::to_string(canvas.Width()) + "x" +
                                                 std::to_string(canvas.Height());
                           return note.empty() ? details : details + " " + note;
                       }});
}

void AssetSink::Photo(const std::string& name, std::function<Canvas()> render) {
    NotPng(
        name + ".jpg", std::move(render),
        [](const fs::path& path, const Canvas& canvas, std::string& error) {
            // Binds the quality so that the call fits the Writer signature; the same constant goes
            // into the note, so the manifest tells the quality used.
            return WriteJpeg(path, canvas, kPhotoQuality, error);
        },
        "jpeg " + std::to_string(kPhotoQuality));
}

void AssetSink::CardPicture(const std::string& name, std::function<Canvas()> render,
                            const std::string& note) {
    // WriteQoi already has the Writer signature, so it is passed without a wrapper.
    NotPng(name + ".qoi", std::move(render), WriteQoi, note);
}

// Shared path of the formats that report failure through an error string; the caller supplies the
// full relative name with its extension.
void AssetSink::NotPng(std::string relative, std::function<Canvas()> render, Writer write,
                       std::string note) {
    jobs.push_back(
        Job{std::move(relative), [render = std::move(render), write = std::move(write),
                                  note = std::move(note)](const fs::path& path) {
                const Canvas canvas = render();
                // A picture of that name written as PNG by an older generator would
                // be found first.
                std::error_code ignored;
                // For "a/b.qoi" this deletes "a/b.png". One name must therefore not be registered
                // both here and with Picture, or this job could delete the other's output. A
                // missing PNG is the normal case, so the result is ignored.
                fs::remove(fs::path(path).replace_extension(".png"), ignored);
                std::string error;
                if (!write(path, canvas, error)) {
                    throw std::runtime_error("cannot write " + path.string() + ": " + error);
                }
                const std::string details =
                    std::to_string(canvas.Width()) + "x" + std::to_string(canvas.Height());
                return note.empty() ? details : details + " " + note;
            }});
}

void AssetSink::NineSlicePicture(const std::string& name, std::function<Canvas()> render,
                                 const NineSlice& insets) {
    // The order is left, top, right, bottom, as the manifest header explains. A 100x60 picture
    // with insets 12, 8, 12, 8 is listed as "100x60 9slice 12 8 12 8".
    Picture(name, std::move(render),
            "9slice " + std::to_string(insets.left) + " " + std::to_string(insets.top) + " " +
                std::to_string(insets.right) + " " + std::to_string(insets.bottom));
}

namespace {

// cairo hands over the document in pieces, so each call appends; the closure is the string given
// when the surface was created.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The SVG document of what `paint` draws in a `size`-unit square.
std::string RenderSvg(int size, const Painter& paint) {
    // Must outlive the surface, which keeps a pointer to it and writes into it until it is
    // finished.
    std::string document;
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(AppendToString, &document, size, size);
    // Icon themes measure in pixels.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    // Finishing writes the document; its status tells whether it could.
    cairo_surface_finish(surface);
    // Read before the destroy below, which gives up the surface.
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot draw an SVG: ") +
                                 cairo_status_to_string(status));
    }
    // cairo names the drawing's group after a counter of every surface the process made, which
    // depends on how the threads interleaved; a fixed name keeps the output the same every run.
    static const std::regex counted("<g id=\"surface[0-9]+\">");
    // The pattern is static, so it is built once and then only read by the threads drawing SVGs.
    return std::regex_replace(document, counted, "<g id=\"drawing\">");
}

}  // namespace

void AssetSink::Drawing(const std::string& name, int size, Painter paint) {
    jobs.push_back(Job{name + ".svg", [size, paint = std::move(paint)](const fs::path& path) {
                           const std::string document = RenderSvg(size, paint);
                           std::ofstream file(path, std::ios::binary | std::ios::trunc);
                           file << document;
                           if (!file) {
                               throw std::runtime_error("cannot write " + path.string());
                           }
                           return std::to_string(size) + "x" + std::to_string(size) + " svg";
                       }});
}

void AssetSink::Sound(const std::string& name, std::function<std::vector<float>()> synthesise) {
    jobs.push_back(Job{name + ".wav", [synthesise = std::move(synthesise)](const fs::path& path) {
                           const std::vector<float> samples = synthesise();
                           if (!WriteWav(path, samples)) {
                               throw std::runtime_error("cannot write " + path.string());
                           }
                           char seconds[32];
                           // One sample counts as one step in time, so half as many samples as
                           // kSampleRate gives "0.500s". The cast keeps the fraction and gives %f
                           // the double it expects.
                           std::snprintf(seconds, sizeof seconds, "%.3fs",
                                         static_cast<double>(samples.size()) / kSampleRate);
                           return std::string(seconds);
                       }});
}

// Unlike the other registering calls, this one adds no extension: the relative path is used as
// given.
void AssetSink::Copy(const fs::path& from, const std::string& relative) {
    jobs.push_back(Job{relative, [from](const fs::path& path) {
                           std::error_code error;
                           // Without the overwrite option, a second run into the same output
                           // folder would fail on the file already there.
                           fs::copy_file(from, path, fs::copy_options::overwrite_existing, error);
                           if (error) {
                               throw std::runtime_error("cannot copy " + from.string() + ": " +
                                                        error.message());
                           }
                           // Empty details make Run list the bare path.
                           return std::string();
                       }});
}

void AssetSink::Run(unsigned threads) {
    // Folders are made up front, so no two threads race to create the same one.
    std::set<fs::path> folders;
    for (const Job& job : jobs) {
        // The set merges repeats: "AppIcon/16.png" and "AppIcon/32.png" need one folder. A name
        // without a slash yields the root itself.
        folders.insert((root / job.relative).parent_path());
    }
    for (const fs::path& folder : folders) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            throw std::runtime_error("cannot create the folder " + folder.string() + ": " +
                                     error.message());
        }
    }

    // Sized before any thread starts, so the vectors never reallocate and each thread writes only
    // to elements it has claimed; no lock is needed.
    std::vector<std::string> details(jobs.size());
    std::vector<std::exception_ptr> failures(jobs.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread, and a thread that finishes
        // early simply takes the next job.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                details[i] = jobs[i].produce(root / jobs[i].relative);
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is stored;
                // the remaining jobs still run.
                failures[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> workers;
    // Zero threads count as one, and there are never more than jobs: 8 threads for 3 jobs gives 3.
    const size_t count = std::min<size_t>(std::max(threads, 1u), jobs.size());
    // Starts at 1 because the calling thread works too: a count of 3 starts two workers. With no
    // jobs none start, and the call below returns at once.
    for (size_t t = 1; t < count; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        // The results may be read only after every worker has ended.
        worker.join();
    }
    // Goes by registration order, not by time, so with several failures the first registered one
    // is reported however the threads interleaved.
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    // Reached only when every job succeeded. Clearing keeps a repeated Run from listing files
    // twice, and following the job order keeps the manifest independent of thread timing.
    lines.clear();
    for (size_t i = 0; i < jobs.size(); ++i) {
        lines.push_back(details[i].empty() ? jobs[i].relative
                                           : jobs[i].relative + " " + details[i]);
    }
}

void AssetSink::WriteManifest() const {
    const fs::path path = root / "manifest.txt";
    std::ofstream file(path, std::ios::trunc);
    file << "# Generated by assetgen. One file per line: path, then for pictures WIDTHxHEIGHT,\n"
            "# then optional notes: \"9slice L T R B\" gives the fixed borders of a stretchable\n"
            "# sprite in pixels; \"pad N\" says the drawing sits inside N transparent pixels on\n"
            "# every side (shadows and glows reach past the card). Sounds give their length.\n";
    for (const std::string& line : lines) {
        file << line << '\n';
    }
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace AssetGen
