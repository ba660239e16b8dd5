#pragma once
// Where everything sits on the default login screen, in the 800 x 600 design space. The
// background is painted around these boxes and CLogin.ini places the controls on them. The
// fields start below the panel's top, where the toolkit's message box puts its text.
#include "Canvas.h"

namespace tevrano::screen {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

struct ScreenLayout {
    Box panel{230, 236, 340, 312};         // the dark panel the fields sit on
    Box nameLabel{262, 302, 50, 30};       // "账号"
    Box nameBox{318, 302, 214, 30};        // control "Name"
    Box passwordLabel{262, 346, 50, 30};   // "密码"
    Box passwordBox{318, 346, 214, 30};    // control "Password"
    Box saveNameBox{318, 392, 17, 17};     // control "SaveName"
    Box saveNameLabel{342, 388, 120, 25};  // "记住账号"
    Box enterButton{268, 428, 264, 42};    // control "Enter": 进入游戏
    Box loginButton{268, 484, 126, 34};    // control "Login": 注册账号
    Box exitButton{406, 484, 126, 34};     // control "Exit": 退出
    Box title{0, 86, 800, 70};
    Box subtitle{0, 160, 800, 30};
};

inline constexpr ScreenLayout kLayout{};

}  // namespace tevrano::screen
