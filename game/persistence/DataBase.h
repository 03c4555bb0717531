#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "game/core/GameSession.h"
#include "game/persistence/RecordText.h"

namespace DataManagementX {

// One in-memory record per record type for the whole run, loaded lazily from the device's
// preference storage and written back as compact JSON when a caller asks. The record is held
// by the current runtime's game session, so each runtime loads its own. A record type
// derives from DataBase of itself, names itself with kFullName and declares its stored
// fields with describeFields (and read-only properties with describeProperties).
//
// The record is shared: holders such as the data visualizer keep the object they were given,
// so after a Load they keep the old one and no longer see the live record.
template <class T>
class DataBase {
  public:
    // The held record; loads it first when nothing is held yet.
    static T& Instance() { return *InstancePtr(); }
    static std::shared_ptr<T> InstancePtr() {
        if (!m_Data())
            Load();
        return m_Data();
    }

    static void Load() {
        engine::Preferences& prefs = preferences();
        const std::string key = Data_Key();
        if (prefs.hasKey(key)) {
            const std::string text = prefs.getString(key);
            RecordReadReport report;
            std::shared_ptr<T> record = RecordText<T>::readMembers(text, report);
            if (report.clean()) {
                Instance(std::move(record));
                engine::Log::get().info(key + " ------ Loaded \n\n " + prefs.getString(key));
                return;
            }
            // What cannot be read as it stands is kept under a key of its own before any save
            // replaces it; the record holds whatever could be read.
            const std::string aside = KeepAside(prefs, key, text);
            engine::Log::get().warning(key + " ------ stored text: " + report.summary() +
                                       "; kept it as it was under '" + aside + "' in " +
                                       prefs.file().string() + ": " + text);
            Instance(std::move(record));
            if (report.wholeObject)
                engine::Log::get().info(key + " ------ Loaded \n\n " + prefs.getString(key));
            else
                Save();
            return;
        } else {
            engine::Log::get().info(key + " ------ Not Found!");
        }
        Instance(std::make_shared<T>());
        Save();
    }

    static void Save() {
        const std::string text = RecordText<T>::write(Instance());
        engine::Preferences& prefs = preferences();
        const std::string key = Data_Key();
        prefs.setString(key, text);
        // Written through at once, so the log says saved only when it is: a write that fails
        // is logged (once) by the preferences and shown to the player instead.
        if (prefs.save())
            engine::Log::get().info(key + " ------ Saved \n\n " + prefs.getString(key));
    }

    static void Override_Data(std::shared_ptr<T> value) {
        Instance(std::move(value));
        Save();
    }

    // Whether the current runtime holds the record (it is loaded at the first read).
    static bool IsHeld() {
        game::GameSession* session = game::GameSession::current();
        return session && session->state<Slot>().record != nullptr;
    }

  private:
    // The session's slot for this record type.
    struct Slot {
        std::shared_ptr<T> record;
    };

    static void Instance(std::shared_ptr<T> record) { m_Data() = std::move(record); }

    // Stores `text` under "<key>.damaged-<N>" (the first free N from 1) and returns that key.
    static std::string KeepAside(engine::Preferences& prefs, const std::string& key,
                                 const std::string& text) {
        for (int n = 1;; ++n) {
            std::string aside = key + ".damaged-" + std::to_string(n);
            if (!prefs.hasKey(aside)) {
                prefs.setString(aside, text);
                return aside;
            }
            if (prefs.getString(aside) == text)
                return aside;  // the same text was kept already
        }
    }
    static std::string Data_Key() { return std::string(T::kFullName) + "_PrefsKey"; }

    static engine::Preferences& preferences() {
        return game::GameSession::require("the record store").runtime().prefs();
    }

    // The held record of the current runtime.
    static std::shared_ptr<T>& m_Data() {
        return game::GameSession::require("the record store").state<Slot>().record;
    }
};

}  // namespace DataManagementX
