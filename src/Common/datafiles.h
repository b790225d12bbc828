#pragma once

/// The names of the files in the application's data directory, where installers are downloaded to as well.
namespace DataFile {

constexpr char login[] = "login.json";
constexpr char log[] = "tvSlicer.log";
constexpr char logZip[] = "tvSlicer.zip";

} // namespace DataFile
