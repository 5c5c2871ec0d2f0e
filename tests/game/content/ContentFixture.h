// ContentFixture: the authored content folder for a test, or a scratch folder of hand-written content files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Core/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace Tarvo::Fixtures {

/// Everything one load fills in.
struct LoadedContent {
    GameConfig config;
    ServiceSettings services;
    GameAssets assets;
};

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        engine::Log::SetEcho(false);
        engine::Content::SetFolder(TARVO_CONTENT_FOLDER);
    }
    ~ContentFixture() override {
        engine::Content::SetFolder({});
        engine::Log::SetEcho(true);
        if (!m_scratch.empty()) std::filesystem::remove_all(m_scratch);
    }

    /// Points the content folder at an empty scratch folder; Write() fills it.
    void UseScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-content-XXXXXX").string();
        m_scratch = ::mkdtemp(pattern.data());
        engine::Content::SetFolder(m_scratch);
    }
    /// Writes content/<name>.json in the scratch folder.
    void Write(const std::string& name, const std::string& text) const {
        const auto path = m_scratch / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

private:
    std::filesystem::path m_scratch;
};

}  // namespace Tarvo::Fixtures
