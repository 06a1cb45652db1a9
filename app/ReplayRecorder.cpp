#include "app/ReplayRecorder.h"

#include <ostream>

#include "engine/input/InputSystem.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "storage/PlayerData.h"

ReplayRecorder::ReplayRecorder(std::string path, ReplayStart start, int level) : _path(std::move(path)) {
    _file.gameVersion = std::string(engine::AppInfo::Version());
    _file.level = level;
    _file.start = start;
    PlayerData record = PlayerData::Instance();
    record.levelNumber = level;
    _file.progress = record.ToJson();
    // The player's record is kept above as the attempt starts from it, which is not always what is
    // stored (the bot plays on fresh progress); every other stored value as it is.
    if (const auto* store = dynamic_cast<const engine::MemorySettingsStore*>(&engine::Prefs::Store())) {
        _file.settings = store->AllValues();
        if (auto stored = _file.settings.find(PlayerData::JSON_DATA_KEY); stored != _file.settings.end())
            _file.settings.erase(stored);
    }
}

ReplayRecorder::~ReplayRecorder() {
    // The input system may outlive the recording; it goes back to reading its own source.
    if (engine::InputSystem* input = engine::InputSystem::Current(); input && _source && input->Source() == _source.get())
        input->SetSource(&_source->Inner());
}

void ReplayRecorder::Attach(engine::Runtime& runtime) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (!input || !input->Source()) return;
    _source = std::make_unique<engine::RecordingInputSource>(runtime, *input->Source());
    input->SetSource(_source.get());
    _file.screenWidth = engine::Screen::Width();
    _file.screenHeight = engine::Screen::Height();
    _score.emplace(_file.level);
}

void ReplayRecorder::AfterFrame() {
    if (_score) _score->Watch();
}

bool ReplayRecorder::Finish(std::ostream& out, std::ostream& err) {
    if (!_source || !_score) {
        err << "spinbrawl: nothing was recorded: the run read no input\n";
        return false;
    }
    _file.input = _source->Recording();
    _file.end = _score->Summary();
    _file.digest = _score->Digest();
    std::string error;
    if (!_file.Write(_path, error)) {
        err << "spinbrawl: the recording was not saved: " << error << "\n";
        return false;
    }
    out << "record: " << _path << " (level " << _file.level << ", " << _file.end["result"].get<std::string>() << ", "
        << _file.input.FrameCount() << " frames, digest " << _file.digest << ")\n";
    return true;
}
