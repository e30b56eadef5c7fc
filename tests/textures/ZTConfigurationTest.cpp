/*
 * Checks that the shared configuration reports the limits and extensions of the current GL, and
 * that extension lookup matches only whole space-separated names. It also checks that resource
 * path lookup resolves names inside the test's resource folder and refuses, with a log line, any
 * name that leads outside it. The GL tests use the TextureTestGL fixture. The last test has no
 * fixture: it checks that a path lookup alone does not create the shared configuration, so it is
 * skipped once an earlier test of the run has made it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestPictures.h"
#include "TextureTestGL.h"
#include "ZTConfiguration.h"
#include "ZTFileUtils.h"

using namespace testpics;

namespace {

using ConfigurationTest = TextureTestGL;

TEST_F(ConfigurationTest, ReadsTheRealLimitsAndExtensions)
{
    // The configuration is compared against direct glGetIntegerv queries, so both must read the
    // same current context.
    ZTConfiguration* configuration = ZTConfiguration::sharedConfiguration();
    GLint maxSize = 0, depth = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_GT(maxSize, 0);
    EXPECT_EQ(configuration->maxTextureSize(), maxSize);
    EXPECT_EQ(configuration->maxModelviewStackDepth(), depth);
    const std::string extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // Takes the first name of the space-separated list; the same name with its last character
    // dropped is expected not to match as a partial word.
    const std::string first = extensions.substr(0, extensions.find(' '));
    EXPECT_TRUE(configuration->checkForGLExtension(first));
    EXPECT_FALSE(configuration->checkForGLExtension(first.substr(0, first.size() - 1)));
    EXPECT_FALSE(configuration->checkForGLExtension("GL_IMG_texture_compression_pvrtc"));
    EXPECT_EQ(configuration->loadingBundle(), &platform::ResourceBundle::mainBundle());
}

TEST(Configuration, ExtensionsMatchWholeWordsOnly)
{
    // The list holds names that are prefixes of other listed names, so each lookup passes only
    // when a match ends at a space or at the end of the string.
    const char* list = "GL_OES_a GL_EXT_discard_framebuffer_extended GL_IMG_x";
    EXPECT_FALSE(ZTConfiguration::extensionListContains(list, "GL_OES"));
    EXPECT_FALSE(ZTConfiguration::extensionListContains(list, "GL_EXT_discard_framebuffer"));
    EXPECT_TRUE(ZTConfiguration::extensionListContains(list, "GL_EXT_discard_framebuffer_extended"));
    EXPECT_TRUE(ZTConfiguration::extensionListContains(list, "GL_OES_a"));
    EXPECT_TRUE(ZTConfiguration::extensionListContains(list, "GL_IMG_x"));
    EXPECT_FALSE(ZTConfiguration::extensionListContains(list, "GL_IMG"));
    EXPECT_FALSE(ZTConfiguration::extensionListContains(list, "x GL"));
    EXPECT_FALSE(ZTConfiguration::extensionListContains(list, ""));
    // A trailing space after the last name still counts as a word boundary.
    EXPECT_TRUE(ZTConfiguration::extensionListContains("GL_X ", "GL_X"));
    // Read before any context exists, the string is null.
    EXPECT_FALSE(ZTConfiguration::extensionListContains(nullptr, "GL_OES_a"));
}

class FileUtilsTest : public TextureTestGL {
protected:
    void SetUp() override
    {
        TextureTestGL::SetUp();
        // Lays out one file at the top of the folder, one in a subdirectory, and one beside the
        // folder that the escape test aims at.
        std::filesystem::create_directories(folder.file("fonts"));
        writeFile(folder.file("fps_images.png"), {1});
        writeFile(folder.file("fonts/arial.fnt"), {1});
        writeFile(outside, {1});
    }
    // The outside file sits beside the folder rather than in it, so it is removed here explicitly.
    void TearDown() override { std::filesystem::remove(outside); }

    ResourceFolder folder;
    // Declared after folder so that folder is already constructed when this initialiser calls
    // folder.path(); the name starts with the folder's path, so a check by string prefix alone
    // would take it for a file inside.
    std::string outside = folder.path() + "-outside.png";
};

TEST_F(FileUtilsTest, ResolvesNamesInsideTheResourceFolder)
{
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath("fps_images.png"), folder.file("fps_images.png"));
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath("fonts/arial.fnt"), folder.file("fonts/arial.fnt"));
    // Not held: unchanged, so the loader reports it.
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath("missing.png"), "missing.png");
    // A bare file name is not searched for in subdirectories, so it comes back unchanged.
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath("arial.fnt"), "arial.fnt");
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath("fonts"), "fonts");  // a directory is no resource
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath(""), "");
    // An absolute path inside the folder stays as it is.
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath(folder.file("fonts/arial.fnt")), folder.file("fonts/arial.fnt"));
}

TEST_F(FileUtilsTest, NamesFromDataFilesCannotLeaveTheResourceFolder)
{
    // Each entry reaches beyond the folder by a different route: absolute paths, a leading "..",
    // ".." after a subdirectory, and ".." inside an absolute path that starts within the folder.
    const std::string escaping[] = {
        outside,
        "/etc/passwd",
        "../" + std::filesystem::path(outside).filename().string(),
        "fonts/../../" + std::filesystem::path(outside).filename().string(),
        folder.path() + "/../" + std::filesystem::path(outside).filename().string(),
        "..",
    };
    for (const std::string& name : escaping) {
        testing::internal::CaptureStderr();
        // Every escaping name must come back empty, not unchanged as a missing name does, and must
        // log the refusal.
        EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath(name), "") << name;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("refusing resource path outside the resource folder"),
                  std::string::npos)
            << name;
    }
}

}  // namespace

namespace {

TEST(FileUtils, LookingUpAPathDoesNotReadTheGLEarly)
{
    // Once any GL test in the same run has created the shared configuration, this lookup can no
    // longer show whether it would create it.
    if (ZTConfiguration::hasSharedInstance()) GTEST_SKIP() << "a GL test of this run made the configuration already";
    ResourceFolder folder;
    writeFile(folder.file("a.png"), {1});
    EXPECT_EQ(ZTFileUtils::fullPathFromRelativePath("a.png"), folder.file("a.png"));
    EXPECT_FALSE(ZTConfiguration::hasSharedInstance());
}

}  // namespace
