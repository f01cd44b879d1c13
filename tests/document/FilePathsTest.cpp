#include <gtest/gtest.h>

#include "document/FilePaths.h"

TEST(FilePathsTest, NamesFoldersAndExtensions) {
    EXPECT_EQ(GetFileName("(Untitled)"), "");
    EXPECT_EQ(GetFileName("run.vlm"), "");
    EXPECT_EQ(GetFileName("/data/"), "");
    EXPECT_EQ(GetFileName("/data/run.vlm "), "run.vlm");
    EXPECT_EQ(GetFileExtension("/data/run.vlm"), "vlm");
    EXPECT_EQ(GetFileExtension("run.vlm "), "vlm");
    EXPECT_EQ(GetFileExtension("run.data"), "");
    EXPECT_EQ(GetFileExtension("run."), "");
    EXPECT_EQ(GetFileExtension("/my.dir/run"), "");
    EXPECT_EQ(GetFolder("/data/run.vlm"), "/data");
    EXPECT_EQ(GetFolder("/run.vlm"), "/");
    EXPECT_EQ(GetFolder("run.vlm"), "run.vlm");
    EXPECT_EQ(GetFolder("/data/"), "/data");
    EXPECT_EQ(GetFolder("   "), "");
}

TEST(FilePathsTest, NormalizeForcesTheExtension) {
    struct Case {
        const char* path;
        const char* ext;
        const char* newPath;
        const char* name;
        const char* folder;
    } cases[] = {
        {"/data/run.VLM", "vlm", "/data/run.VLM", "run.VLM", "/data"},
        {"/data/run.txt", "vlm", "/data/run.vlm", "run.vlm", "/data"},
        {" /data/run ", " vlm", "/data/run.vlm", "run.vlm", "/data"},
        {"/data/run.old.txt", "vlm", "/data/run.old.vlm", "run.old.vlm", "/data"},
        {"run", "vlm", "run.vlm", ".vlm", "run.vlm"},
    };
    for (const Case& c : cases) {
        QString path = c.path, name = "kept", folder = "kept", ext = c.ext;
        NormalizeFilePath(path, name, folder, ext);
        EXPECT_EQ(path, c.newPath) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
    }
    QString path = " /a/b.txt ", name = "kept", folder = "kept", ext = " ";
    NormalizeFilePath(path, name, folder, ext);
    EXPECT_EQ(path, "/a/b.txt");
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(folder, "kept");
}
