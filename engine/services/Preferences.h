#pragma once
// Small key/value storage for the player's settings and progress flags: ints, floats and
// strings under string keys, kept in one JSON file.
//
// File shape (keys sorted, one member per key naming the value's type):
//
//   {
//     "format": "korvane-preferences",
//     "version": 1,
//     "values": {
//       "audio.volume": { "float": 0.8 },
//       "player.name":  { "string": "Robin" },
//       "tutorial.step": { "int": 3 }
//     }
//   }
//
// Floats are written with the shortest decimal that reads back as the very same float, so
// values round-trip exactly; NaN and infinities, which JSON cannot hold, are written as the
// strings "nan", "inf" and "-inf".
//
// A file whose content is not JSON (or nests arrays and objects deeper than
// JsonReader::kMaxDepth) or does not have this shape is moved aside to "<file>.corrupt-<N>"
// (the first free N, starting at 1) with a warning in the log, and the preferences start
// empty. A file that cannot be read at all (permission denied, not a regular file) is left
// where it is: one error in the log, the preferences start empty in memory and save() refuses
// to write over that file for the rest of the run.
//
// Changes stay in memory until written: by save(), by the autosave in onFrameEnd() (at most
// once per second of real time) or by onQuit(). The destructor does not write; the runtime
// calls onQuit() when the game closes. Main thread only.
//
// Writes that fail (a data folder that cannot be made, a read-only disk) are logged as one
// error when they start failing, and one line when a write works again; the autosave keeps
// retrying quietly in between. writeFailing() and writeError() tell the rest of the game,
// which tells the player.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Preferences {
  public:
    // Autosave writes at most this often.
    static constexpr double kAutosaveIntervalSeconds = 1.0;

    explicit Preferences(std::filesystem::path file);

    void setInt(const std::string& key, int value);
    int getInt(const std::string& key, int fallback = 0) const;
    void setFloat(const std::string& key, float value);
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    void setString(const std::string& key, std::string value);
    std::string getString(const std::string& key, std::string fallback = "") const;

    // True if the key holds a value of any type.
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes everything to the file now, whether changed or not. On failure returns false (the
    // first failure in a row is logged as an error); the values stay in memory and still count
    // as unsaved. Returns false without writing when the file could not be read at load
    // (fileUnreadable()).
    bool save();

    // Called by the runtime at the end of every frame with the real (unscaled) time. Writes if
    // something changed and no write happened yet or at least kAutosaveIntervalSeconds passed
    // since the last one. A failed write counts as a write for this throttle, so a broken disk
    // is retried once per interval instead of every frame. A clock that went backwards (the
    // runtime restarted its timer) allows a write at once.
    void onFrameEnd(double realTimeSeconds);
    // Writes if something changed since the last successful write.
    void onQuit();

    bool hasUnsavedChanges() const { return changed_; }
    // True when the file was there but could not be read; nothing is written to it then.
    bool fileUnreadable() const { return unreadable_; }
    const std::filesystem::path& file() const { return file_; }
    // True from a failed write until a write works; writeError() says why it failed (the file
    // or folder and the system's reason).
    bool writeFailing() const { return writeFailing_; }
    const std::string& writeError() const { return writeError_; }

  private:
    using Value = std::variant<int, float, std::string>;

    void set(const std::string& key, Value value);
    void load();
    void moveCorruptFileAside(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool changed_ = false;
    bool unreadable_ = false;
    std::string unreadableReason_;  // why the file could not be read at load
    bool writeFailing_ = false;
    std::string writeError_;
    std::optional<double> lastFrameTime_;  // real time of the latest onFrameEnd
    std::optional<double> lastWriteTime_;  // frame time of the latest write attempt
};

}  // namespace engine
