/*
 * Builds the script runtime's description of the game library and puts the game's static state
 * back to its starting values. RegisterGameImages is the entry: it registers the SDK's scripts,
 * hands ResetGameStatics to the engine as a reset callback, and then runs the group functions over
 * one shared image. The groups keep no state of their own; they share the image passed by
 * reference, and whether they have run is read from a class that the first group registers.
 * ResetGameStatics does not touch the image, so it can also run on its own, as the callback does.
 */
#include "Game/GameImage.h"

#include "Platform/ScriptRuntime/Image.h"

#include "Game/Data/BrenvikFacebook.h"
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/ConnectionManager.h"
#include "Game/Data/ConnectionManagerTest.h"
#include "Game/Data/EventManager.h"
#include "Game/Data/FB.h"
#include "Game/Data/FacebookPermissions.h"
#include "Game/Data/Level.h"
#include "Game/Data/LevelWrapper.h"
#include "Game/Data/Loom.h"
#include "Game/Data/SyncDataObject.h"
#include "Game/Data/TestResultReporter.h"
#include "Game/Data/User.h"
#include "Game/Data/UserWrapper.h"
#include "Game/Data/Util.h"
#include "Game/Data/DataTable.h"
#include "Game/Data/SqliteDatabase.h"
#include "Game/Data/DatabaseManager.h"
#include "Game/Data/Zarezuruz.h"
#include "Game/Data/ParseCloud.h"
#include "Game/Data/PromoCodesManager.h"
#include "Game/Data/LocalNotificationService.h"
#include "Game/Data/IBrenvikPersistentObject.h"
#include "Game/Data/ParseObject.h"
#include "Game/Data/PersistenceManagerDbUser.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/GameServiceButtons.h"
#include "Game/Data/PlayGamesPlatform.h"
#include "Game/Screens/AchievementsManager.h"
#include "Game/Map/GCButton.h"
#include "Game/Map/GateDiagnosticPopUps.h"
#include "Game/Map/GateScoreText.h"
#include "Game/Map/LevelMapLevelButtonSc.h"
#include "Game/Map/LevelNumber.h"
#include "Game/Map/LevelsMapSc.h"
#include "Game/Map/MainCameraSc.h"
#include "Game/Map/MapCreditsBox.h"
#include "Game/Map/MapSc.h"
#include "Game/Map/PinMovementHandler.h"
#include "Game/Map/ToNewMap.h"
#include "Game/Map/ToXmasButtonController.h"
#include "Game/Map/ToggleAnimatorBool.h"
#include "Game/Map/XmasButtonView.h"
#include "Game/Map/XmasHudButtonBlink.h"
#include "Game/Map/XmasHudButtonController.h"
#include "Game/Map/XmasWonPopup.h"
#include "Game/Map/levelMapMenuButton.h"
#include "Game/Map/mapGoBackButton.h"
#include "Game/Screens/ActivateIfDebug.h"
#include "Game/Screens/DebugButtons.h"
#include "Game/Screens/DebugClearPersistence.h"
#include "Game/Screens/DebugEndLevel.h"
#include "Game/Screens/DetectLeaks.h"
#include "Game/Screens/LeaveGameButtons.h"
#include "Game/Screens/MoreAppsClicked.h"
#include "Game/Screens/ReportUIClick.h"
#include "Game/Screens/SceneLooks.h"
#include "Game/Screens/ShowHideRules.h"
#include "Game/Screens/ZQUButtonPressedAnimSc.h"
#include "Game/Screens/ZQUNetworkConnectionButtonCheck.h"
#include "Game/Screens/ZQUWriteLineToWebSc.h"
#include "Game/Screens/TouchUtils.h"
#include "Game/Data/VendorAnswers.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/Debug.h"
#include "Game/Kit/GameObjectExtensions.h"
#include "Game/Kit/ZQFileHandlerSc.h"
#include "Game/Kit/ZQUActiveDependencyOnMe.h"
#include "Game/Kit/ZQUAdsManagerSc.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUCameraAspectRatio.h"
#include "Game/Kit/ZQUCenteringChilds.h"
#include "Game/Kit/ZQUFixSplashScreenRatio.h"
#include "Game/Kit/ZQUFlurryButtonPressedSc.h"
#include "Game/Kit/ZQUFlurrySc.h"
#include "Game/Kit/ZQULocalConfig.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQUPauseButtonSc.h"
#include "Game/Kit/ZQUPauseMessageSc.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Kit/ZQUProbabilityGeneratorSc.h"
#include "Game/Kit/ZQURemoteConfig.h"
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "Game/Kit/ZQUResourcesUtils.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Kit/ZQUSoundSourceSc.h"
#include "Game/Kit/ZQUTimeCounter.h"
#include "Game/Kit/ZQUToggleLogBtn.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/BackButtonController.h"
#include "Game/Screens/CurrentScene.h"
#include "Game/Screens/DisableOnScenes.h"
#include "Game/Screens/DontDestroyOnLoad.h"
#include "Game/Screens/EnableOnScenes.h"
#include "Game/Screens/FirstLoadingScene.h"
#include "Game/Screens/LoadingBarTexts.h"
#include "Game/Screens/StartGameBtn.h"
#include "Game/Screens/PreLoadingScreen.h"
#include "Game/Screens/LoadingMsg.h"
#include "Game/Screens/FBConnectBtn.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "Game/Screens/UGUIController.h"
#include "Game/Map/IGateService.h"
#include "Game/Map/WebViewService.h"
#include "Game/Map/YearBookLoader.h"
#include "Game/Map/StudentYB.h"
#include "Game/Map/YBDataPanelController.h"
#include "Game/Map/SwipeOnClick.h"
#include "Game/Map/SortingLayer.h"
#include "Game/Map/SetMainCameraCanvas.h"
#include "Game/Map/MapDecorationService.h"
#include "Game/Map/MapFacebookDecorationService.h"
#include "Game/Classroom/SetYBDataFromToggle.h"
#include "Game/Map/ILevelService.h"
#include "Game/Map/IMap.h"
#include "Game/Map/IMapGate.h"
#include "Game/Map/IMapGateKey.h"
#include "Game/Map/IMapGatePopUp.h"
#include "Game/Map/IPlayerService.h"
#include "Game/Data/IUser.h"
#include "Game/Map/IMapGateView.h"
#include "Game/Map/IMapLevelButtonView.h"
#include "Game/Map/MapEditorInterfaceHelper.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Map/MapUtils.h"
#include "Game/Map/MapLevelButtonController.h"
#include "Game/Map/MapLevelItemView.h"
#include "Game/Map/MapGate.h"
#include "Game/Map/MapGate1PopUpCommand.h"
#include "Game/Map/MapGateAPlusKey.h"
#include "Game/Map/MapGateConnectToFacebookKey.h"
#include "Game/Map/MapGateCreditsKey.h"
#include "Game/Map/MapGateInviteFbFriend.h"
#include "Game/Map/MapGatePassKey.h"
#include "Game/Map/MapGatePersistencyKey.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/MapLevel.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Map/StaticGateData.h"
#include "Game/Screens/NewDanceSequence.h"
#include "Game/Screens/ExcusesMng.h"
#include "Game/Map/MapController.h"
#include "Game/Map/GatePopUpBuy.h"
#include "Game/Classroom/SmokeSc.h"
#include "Game/Classroom/BookSc.h"
#include "Game/Classroom/Classroom1TeacherSc.h"
#include "Game/Classroom/Classroom2TeacherSc.h"
#include "Game/Classroom/Classroom3TeacherSc.h"
#include "Game/Classroom/ClipEventRelay.h"
#include "Game/Classroom/DestroyAfterAnimation.h"
#include "Game/Classroom/PrincipalAudioHandler.h"
#include "Game/Classroom/ReadingTeacherSc.h"
#include "Game/Classroom/exprSc.h"
#include "Game/Classroom/thrownPapaerSc.h"
#include "Game/Screens/PassedText.h"
#include "Game/Screens/PopupDefinition.h"
#include "Game/Screens/SocialPopupsController.h"
#include "Game/Screens/SortingOrderUtil.h"
#include "Game/Screens/TestDraw.h"
#include "Game/Screens/UGUIHowToPlayBtn.h"
#include "Game/Screens/UGUIMuteMusicBtn.h"
#include "Game/Screens/UGUIMuteSFXBtn.h"
#include "Game/Screens/UpdateHudText.h"
#include "Game/Map/ClosedGateControls.h"
#include "Game/Map/CreditBarManager.h"
#include "Game/Map/GateViewController.h"
#include "Game/Map/YearBookController.h"
#include "Game/Map/IMapLevel.h"
#include "Game/Map/Map.h"
#include "Game/Map/CameraGestureMovment.h"
#include "Game/Map/PinchZoom.h"
#include "Game/Map/CameraPinchZoom.h"
#include "Game/Map/MapCameraGestureMovment.h"
#include "Game/Map/MapCameraStartOnPlayer.h"
#include "Game/Map/Dragable2D.h"
#include "Game/Map/MapBackToMapButton.h"
#include "Game/Map/MapConnectWithFacebookButton.h"
#include "Game/Map/MapGateEnrollButton.h"
#include "Game/Map/MapGatePopUp1OpenButton.h"
#include "Game/Map/MapGateView.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapLevelDecorationView.h"
#include "Game/Map/MapLevelScoreView.h"
#include "Game/Map/MapLevelStarsView.h"
#include "Game/Map/MapPlayerMark.h"
#include "Game/Map/MapStoreButton.h"
#include "Game/Map/MapView.h"
#include "Game/Map/UIOnClickSoundPlayer.h"
#include "Game/Screens/UpgradeStoreController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/PersistenceTest.h"
#include "Game/Screens/DebugModeButton.h"
#include "Game/Screens/FBShareBtn.h"
#include "Game/Screens/IntroController.h"
#include "Game/Classroom/GLDMng.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/WayPoints.h"
#include "Game/Pathfinding/Path.h"
#include "Game/Pathfinding/PathSeeker.h"
#include "Game/Pathfinding/WayPointGraph.h"
#include "Game/FrameAnimation/FrameAnimationPlayer.h"
#include "Game/Tween/Tween.h"
#include "Game/Tween/TweenRunner.h"
#include "Game/Classroom/LevelDownloader.h"
#include "Game/Classroom/LevelDownloaderSettingsSc.h"
#include "Game/Classroom/LvlxmlTags.h"
#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/AngerMeterBackSc.h"
#include "Game/Classroom/AngerMeterFrontSc.h"
#include "Game/Classroom/ChunkScoreSc.h"
#include "Game/Classroom/CopyBarToBarSc.h"
#include "Game/Classroom/MateAnger.h"
#include "Game/Classroom/MateSteamSc.h"
#include "Game/Classroom/ProgressBarFrontShadow.h"
#include "Game/Classroom/ScoreDisplays.h"
#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/PlayerChair.h"
#include "Game/Classroom/PlayerTableMarkSc.h"
#include "Game/Classroom/TouchManagementSc.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Classroom/Alien.h"
#include "Game/Classroom/CheaterMateSc.h"
#include "Game/Classroom/Clown.h"
#include "Game/Classroom/DebugWindow.h"
#include "Game/Classroom/MagicianMateSc.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/MateFaceSc.h"
#include "Game/Classroom/MatesPrefabsSc.h"
#include "Game/Classroom/PowerUpManagementSc.h"
#include "Game/Classroom/PowerUpAndDown.h"
#include "Game/Classroom/PowerUpSc.h"
#include "Game/Classroom/SleepingZZZSc.h"
#include "Game/Classroom/SleepyMateSc.h"
#include "Game/Classroom/PrincipalAnimator.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Classroom/RscScnAttrSc.h"
#include "Game/Classroom/StopSignRedSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/BeamType.h"
#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/TeacherAnimationState.h"
#include "Game/Classroom/TeacherClassTypes.h"
#include "Game/Classroom/TeacherViewType.h"
#include "Game/Classroom/thrownPapaerSc.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TooltipManager.h"
#include "Game/Classroom/TooltipNewController.h"
#include "Game/Classroom/TooltipController.h"
#include "Game/Classroom/ScreenShotMovieSc.h"
#include "Game/Classroom/FeedbackButtonSc.h"
#include "Game/Classroom/FeedbackContinueButtonSc.h"
#include "Game/Classroom/InputManager.h"
#include "Game/Classroom/SetToggleOnAwake.h"
#include "Game/Classroom/ClassroomBoot.h"
#include "Game/Classroom/YearbookMarkers.h"
#include "Game/Classroom/YearbookPhoto.h"
#include "Game/Classroom/AngryTooltipController.h"
#include "Game/Screens/CountdownPopup.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/OnBonusState.h"
#include "Game/Screens/PopUpFadeInOutSc.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Game/Screens/PausePopupSc.h"
#include "Game/Screens/popUpsSc.h"
#include "Game/Screens/PopupButton.h"
#include "Game/Screens/StorySequence.h"
#include "Game/Screens/IntroPlayer.h"
#include "Game/Screens/MuteMusicButton.h"
#include "Game/Screens/NewSceneOnClick.h"
#include "Game/Screens/EndStory.h"
#include "Game/Screens/JingleWhenShown.h"
#include "Game/Screens/MusicWhileShown.h"
#include "Game/Screens/SceneMusic.h"
#include "Game/Screens/GafSoundPlayer.h"
#include "Game/Screens/StartStory.h"
#include "Game/Screens/StoryElemento.h"
#include "Game/Screens/ZQUAnimBackLoopSc.h"
#include "Game/Screens/SwipeGestureSc.h"
#include "Game/Screens/ToggleUI.h"
#include "Game/Screens/NewPowerupBreathing.h"
#include "Game/Screens/OpenURL.h"
#include "Game/Screens/BaseOption.h"
#include "Game/Screens/ChangeAccordingToChar.h"
#include "Game/Screens/ChangePicByChrType.h"
#include "Game/Screens/CharacterOpn.h"
#include "Game/Screens/CharacterSelectBtn.h"
#include "Game/Screens/CharacterSelectScr.h"
#include "Game/Screens/ClickEventBtn.h"
#include "Game/Screens/OptionsManager.h"
#include "Game/Screens/VideoTimer.h"
#include "Game/Screens/ObjectivePopup.h"
#include "Game/Screens/PopUpButtonPressedAnimSc.h"
#include "Game/Screens/QuitPopupButtonHandlers.h"
#include "Game/Screens/SettingsPopup.h"
#include "Game/Screens/HowToPlayPopup.h"
#include "Game/Screens/MuteSFXButton.h"
#include "Game/Screens/PlaySoundOnEnable.h"
#include "Game/Screens/ContinueButtonTimer.h"
#include "Game/Screens/ExcusesCloseBtn.h"
#include "Game/Screens/PopUpsFailedExcuses.h"
#include "Game/Screens/UseExcuseBtn.h"
#include "Game/Screens/BustedPopUp.h"
#include "Game/Screens/CompletePopUp.h"
#include "Game/Screens/CompletePopUpGradeSc.h"
#include "Game/Screens/CompletedPopUp.h"
#include "Game/Screens/CompletedPopUpScoreSc.h"
#include "Game/Screens/ContinueButton.h"
#include "Game/Screens/FailedPopup.h"
#include "Game/Screens/FirstToFinish.h"
#include "Game/Screens/NewContinueButton.h"
#include "Game/Screens/PopupCompletedPowerup.h"
#include "Game/Screens/UseExcuseButton.h"
#include "Game/Screens/VideoExcusesButton.h"
#include "Game/Screens/NotNow.h"
#include "Game/Screens/TooltipsXButton.h"
#include "Game/Map/LockablePowerup.h"
#include "Game/Screens/NewUpgradePopup.h"
#include "Game/Screens/OpenStore.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/UpgradeBarControl.h"
#include "Game/Screens/UpgradePanelControl.h"
#include "Game/Screens/UpgradeStoreTutorial.h"
#include "Game/Screens/UpgraeStoreInLevel.h"
#include "Game/Screens/ConnectToGameCenterBtn.h"
#include "Game/Screens/GCShareBtnSc.h"
#include "Game/Screens/GoogleAchievementsButton.h"
#include "Game/Services/AppsFlyer.h"
#include "Game/Services/DeltaDNAFacebookGate.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/DeltaDNAOptionsClick.h"
#include "Game/Services/DeltaDNAUIClick.h"
#include "Game/Services/DeltaDNAUIInteraction.h"
#include "Game/Services/DestroyableOnClick.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/Loader.h"
#include "Game/Services/MyAnalyticsSc.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"
#include "Sdk/Scripts/SdkScriptsImage.h"

// Serialized type names (the save files) call the game's library "Assembly-CSharp".
ScriptRuntime::Image& GameImage()
{
    // RegisterGameImages calls this inside its guarded block, so the image is asked for when the
    // classes are about to be filled in, and not on a later pass that finds them registered.
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("Game.dll");
    // Set before the image is returned, so the name is in place when the first class is
    // registered. It is separate from the "Game.dll" given above: the two strings can differ, and
    // a change to this one would change the type names that existing saves are matched by.
    image.libraryName = "Assembly-CSharp";
    return image;
}

namespace
{
// The base group, run before the others. To add a kit class, include its header at the top and
// give it a line here. Nothing in this code finds classes by itself: a class gets into the image
// through a line in one of these groups or through a helper function that a group calls.
void RegisterKitClasses(ScriptRuntime::Image& image)
{
    // A generic class has no single closed type to hand to RegisterClass, so its open definition
    // is described here, with MonoBehaviour as the base class. The name follows the .NET metadata
    // convention for generic types: the digit after the backtick is the number of type parameters,
    // here one. ZQUSingletonStatics supplies the definition and is also what ResetGameStatics
    // calls to reset the singletons.
    ScriptRuntime::DescribeGenericDefinition(ZQUSingletonStatics::Definition(), image, "", "ZQUSingleton`1",
                                             ScriptRuntime::ClassOf<DivivUvozev::MonoBehaviour>());
    // This is the class whose registered flag RegisterGameImages reads to decide whether the
    // groups have run. If the line is removed, or moved out of the guarded block, that test no
    // longer speaks for the whole set; if another class is to take this role, change the test
    // together with it.
    ScriptRuntime::RegisterClass<ZQUPlayerPrefsWrapperSc>(image);
    ScriptRuntime::RegisterClass<ZQUPauseButtonSc>(image);
    ScriptRuntime::RegisterClass<ZQUPauseMessageSc>(image);
    ScriptRuntime::RegisterClass<ZQUAdsManagerSc>(image);
    ScriptRuntime::RegisterClass<ZQUActiveDependencyOnMe>(image);
    ScriptRuntime::RegisterClass<ZQFileHandlerSc>(image);
    ScriptRuntime::RegisterClass<ZQUSessionMng>(image);
    ScriptRuntime::RegisterClass<ZQUTimeCounter>(image);
    // Written with its full C++ namespace because this function has no using directive.
    // ResetGameStatics sets the log level of the same class back to LOG.
    ScriptRuntime::RegisterClass<Brenvik::Ruvov::Debug>(image);
    ScriptRuntime::RegisterClass<Brenvik::Ruvov::Game::ZQUToggleLogBtn>(image);
    ScriptRuntime::RegisterClass<GameObjectExtensions>(image);
    // This registration goes through a helper that takes a naming type instead of the class
    // itself. RegisterScreensClasses uses the same helper with MyProbabilityGeneratorScNaming, so
    // the two calls differ only in that type argument, and a change to the helper reaches both.
    RegisterWeightedStateGenerator<ZQUProbabilityGeneratorScNaming>(image);
    ScriptRuntime::RegisterClass<ZQUCameraAspectRatio>(image);
    // A nested type named by hand instead of through RegisterClass. The script name joins the
    // outer and inner names with a slash, so the C++ type ZQUCameraAspectRatio::enType becomes
    // "ZQUCameraAspectRatio/enType". The string does not follow a rename of the C++ type; the two
    // have to be changed together, and the same holds for the other names spelled out in the
    // groups below.
    ScriptRuntime::ClassBuilder<ZQUCameraAspectRatio::enType>(image).Name("", "ZQUCameraAspectRatio/enType");
    ScriptRuntime::RegisterClass<ZQUFixSplashScreenRatio>(image);
    ScriptRuntime::RegisterClass<ZQUCenteringChilds>(image);
    ScriptRuntime::RegisterClass<ZQUFlurrySc>(image);
    ScriptRuntime::RegisterClass<ZQUFlurryButtonPressedSc>(image);
    // The namespace here is BrenvikRuvov, one word, while Debug and ZQUToggleLogBtn above are in
    // Brenvik::Ruvov. They are two different C++ namespaces, so the prefixes cannot be swapped.
    ScriptRuntime::RegisterClass<BrenvikRuvov::ZQUResourcesUtils>(image);
    ScriptRuntime::RegisterClass<ZQULocalConfig>(image);
    ScriptRuntime::RegisterClass<ZQURemoteConfigAsFile>(image);
    ScriptRuntime::RegisterClass<ZQURemoteConfig>(image);
    ScriptRuntime::RegisterClass<ZQUNetworkCheck>(image);
    ScriptRuntime::RegisterClass<ZQUOverLayMsg>(image);
    ScriptRuntime::RegisterClass<ZQUOverLayOkBtn>(image);
    ScriptRuntime::RegisterClass<ZQUBgMusicMng>(image);
    ScriptRuntime::RegisterClass<ZQUSfxMng>(image);
    ScriptRuntime::RegisterClass<ZQUSoundSourceSc>(image);
}

// The stored hero, the option group and the character-select scene.
void RegisterCharacterSelectClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<PlayerModel>(image);
    // The nested type has its own line: registering PlayerModel above names only PlayerModel here,
    // and CharacterTypes needs its name spelled out to be known as "PlayerModel/CharacterTypes".
    ScriptRuntime::ClassBuilder<PlayerModel::CharacterTypes>(image).Name("", "PlayerModel/CharacterTypes");
    ScriptRuntime::RegisterClass<BaseOption>(image);
    ScriptRuntime::RegisterClass<CharacterOpn>(image);
    ScriptRuntime::RegisterClass<OptionsManager>(image);
    ScriptRuntime::RegisterClass<CharacterSelectScr>(image);
    ScriptRuntime::RegisterClass<ClickEventBtn>(image);
    ScriptRuntime::RegisterClass<ChangePicByChrType>(image);
    ScriptRuntime::RegisterClass<ChangeAccordingToChar>(image);
    ScriptRuntime::RegisterClass<CharacterSelectBtn>(image);
}

// The story scenes and the behaviours around the slides.
void RegisterStoryClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<StartStory>(image);
    ScriptRuntime::RegisterClass<EndStory>(image);
    // No included header carries this class's name, so its declaration comes in with another
    // class's header. The same is true of OutroPlayer and several popup buttons further down;
    // before dropping an include that seems to match no line, check which other classes it
    // declares.
    ScriptRuntime::RegisterClass<EndStorySkipBtn>(image);
    ScriptRuntime::RegisterClass<SceneMusic>(image);
    ScriptRuntime::RegisterClass<MusicWhileShown>(image);
    ScriptRuntime::RegisterClass<JingleWhenShown>(image);
    // The nested GafSound goes in just before its owner. Elsewhere the owner comes first, as with
    // YearBookLoader and its PhotoData, so these lists do not follow one fixed order between a
    // nested class and the class around it.
    ScriptRuntime::RegisterClass<GafSoundPlayer::GafSound>(image);
    ScriptRuntime::RegisterClass<GafSoundPlayer>(image);
    ScriptRuntime::RegisterClass<SwipeGestureSc>(image);
    ScriptRuntime::RegisterClass<ToggleUI>(image);
    ScriptRuntime::RegisterClass<StoryElemento>(image);
    ScriptRuntime::RegisterClass<ZQUAnimBackLoopSc>(image);
}

// The intro and outro pages and the opening slides' exit.
void RegisterIntroClasses(ScriptRuntime::Image& image)
{
    // A different class from UGUIMuteMusicBtn, which RegisterMapClasses adds. Each has its own
    // line, and a change to one registration does not reach the other.
    ScriptRuntime::RegisterClass<MuteMusicButton>(image);
    ScriptRuntime::RegisterClass<IntroController>(image);
    ScriptRuntime::RegisterClass<IntroPlayer>(image);
    ScriptRuntime::RegisterClass<OutroPlayer>(image);
    ScriptRuntime::RegisterClass<NewSceneOnClick>(image);
    ScriptRuntime::RegisterClass<OpenURL>(image);
    ScriptRuntime::RegisterClass<NewPowerupBreathing>(image);
}

// Registers the screens' own classes and pulls in the character-select, intro and story groups.
// Those three functions are defined above because they have no forward declarations; moving one of
// them below this function would stop the code from compiling.
void RegisterScreensClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<UGUIController>(image);
    // The second use of the weighted-state helper, this time with the screens' naming type. Keep
    // the two naming types distinct, since the type argument is all that tells the registrations
    // apart.
    RegisterWeightedStateGenerator<MyProbabilityGeneratorScNaming>(image);
    ScriptRuntime::RegisterClass<InternetVerifier>(image);
    ScriptRuntime::RegisterClass<DebugModeButton>(image);
    ScriptRuntime::RegisterClass<AchievementsManager>(image);
    // AchievementNames is described by hand under its owner's name, next to the owner's line, so
    // both are easy to find when the nested type changes.
    ScriptRuntime::ClassBuilder<AchievementsManager::AchievementNames>(image).Name("", "AchievementsManager/AchievementNames");
    ScriptRuntime::RegisterClass<Brenvik::TouchUtils>(image);
    ScriptRuntime::RegisterClass<PopUpFadeInOutSc>(image);
    ScriptRuntime::RegisterClass<PopUpInOutSc>(image);
    ScriptRuntime::RegisterClass<PopUpInOutAndDestroy>(image);
    ScriptRuntime::RegisterClass<PausePopupSc>(image);
    // Not the kit's pause button: ZQUPauseButtonSc is registered by RegisterKitClasses. The prefix
    // is part of the class name, so look for the exact spelling when searching for a registration.
    ScriptRuntime::RegisterClass<PauseButtonSc>(image);
    ScriptRuntime::RegisterClass<popUpsSc>(image);
    ScriptRuntime::RegisterClass<ExcusesMng>(image);
    ScriptRuntime::RegisterClass<PopupButton>(image);
    ScriptRuntime::RegisterClass<ClosePopupButton>(image);
    ScriptRuntime::RegisterClass<PopUpCompletedLevelTextSc>(image);
    ScriptRuntime::RegisterClass<PopUpPreLevelTextSc>(image);
    ScriptRuntime::RegisterClass<NoOfExcusesTxt>(image);
    ScriptRuntime::RegisterClass<PopUpTextMextMeshSc>(image);
    ScriptRuntime::RegisterClass<CountdownPopup>(image);
    ScriptRuntime::RegisterClass<OnBonusState>(image);
    ScriptRuntime::ClassBuilder<OnBonusState::RewardType>(image).Name("", "OnBonusState/RewardType");
    // StorySequence registers its element classes itself, one call before its own line. The list
    // of elements is therefore kept with the class and not here; this call only passes the image
    // on.
    StorySequence::RegisterElementClasses(image);
    ScriptRuntime::RegisterClass<StorySequence>(image);
    ScriptRuntime::RegisterClass<InstantiateGUIPrefab>(image);
    // The owner, InternetVerifier, is registered near the top of this function, so its nested type
    // stands well apart from it. ResetGameStatics puts the static value of this type back to OFF.
    ScriptRuntime::ClassBuilder<InternetVerifier::ConnectionStatus>(image).Name("", "InternetVerifier/ConnectionStatus");
    // These three groups are reached only through this function. Listing them in
    // RegisterGameImages as well would run their registrations twice in one pass.
    RegisterCharacterSelectClasses(image);
    RegisterIntroClasses(image);
    RegisterStoryClasses(image);
    ScriptRuntime::RegisterClass<BackButtonController>(image);
    ScriptRuntime::RegisterClass<CurrentScene>(image);
    ScriptRuntime::RegisterClass<DontDestroyOnLoad>(image);
    ScriptRuntime::RegisterClass<DisableOnScenes>(image);
    ScriptRuntime::RegisterClass<EnableOnScenes>(image);
    ScriptRuntime::RegisterClass<LoadingBarTexts>(image);
    ScriptRuntime::RegisterClass<FirstLoadingScene>(image);
    ScriptRuntime::RegisterClass<StartGameBtn>(image);
    ScriptRuntime::RegisterClass<PreLoadingScreen>(image);
    ScriptRuntime::RegisterClass<LoadingMsg>(image);
    ScriptRuntime::RegisterClass<FBConnectBtn>(image);
    // The level's popups and their buttons.
    ScriptRuntime::RegisterClass<ObjectivePopup>(image);
    ScriptRuntime::RegisterClass<PopUpButtonPressedAnimSc>(image);
    // A class of its own beside PopUpButtonPressedAnimSc, not a variant made from it at run time,
    // so it needs a separate registration.
    ScriptRuntime::RegisterClass<PopUpButtonPressedAnimScMap>(image);
    ScriptRuntime::RegisterClass<QuitPopupButtonHandlers>(image);
    ScriptRuntime::RegisterClass<SettingsButton>(image);
    ScriptRuntime::RegisterClass<SettingsPopup>(image);
    ScriptRuntime::RegisterClass<SettingsFBConnectButton>(image);
    ScriptRuntime::RegisterClass<HowToPlayButton>(image);
    ScriptRuntime::RegisterClass<HowToPlayPopup>(image);
    ScriptRuntime::RegisterClass<HowToPlayNextButton>(image);
    ScriptRuntime::RegisterClass<HowToPlayCloseButton>(image);
    ScriptRuntime::RegisterClass<HowToPlayPopupInOut>(image);
    ScriptRuntime::RegisterClass<MuteSFXButton>(image);
    ScriptRuntime::RegisterClass<PlaySoundOnEnable>(image);
    // Continuing a failed level: the timers, the video button's look and the excuse panel.
    ScriptRuntime::RegisterClass<ContinueButtonTimer>(image);
    ScriptRuntime::RegisterClass<VideoTimer>(image);
    ScriptRuntime::RegisterClass<VideoExcusesButton>(image);
    ScriptRuntime::RegisterClass<PopUpsFailedExcuses>(image);
    // UseExcuseBtn and the UseExcuseButton a few lines down are two classes with nearly the same
    // name, and both are needed. Only UseExcuseButton has a line in ResetGameStatics.
    ScriptRuntime::RegisterClass<UseExcuseBtn>(image);
    ScriptRuntime::RegisterClass<ExcusesCloseBtn>(image);
    ScriptRuntime::RegisterClass<NotNow>(image);
    ScriptRuntime::RegisterClass<NewContinueButton>(image);
    ScriptRuntime::RegisterClass<ContinueButton>(image);
    ScriptRuntime::RegisterClass<UseExcuseButton>(image);
    // The level's end popups and their labels.
    ScriptRuntime::RegisterClass<BustedPopUp>(image);
    ScriptRuntime::RegisterClass<FailedPopup>(image);
    // CompletedPopUp and CompletePopUp are also two separate classes, with a label class each
    // right after them: CompletePopUpGradeSc and CompletedPopUpScoreSc. Both popups have their own
    // reset call at the end of ResetGameStatics, so take care to edit the intended one.
    ScriptRuntime::RegisterClass<CompletedPopUp>(image);
    ScriptRuntime::RegisterClass<CompletePopUp>(image);
    ScriptRuntime::RegisterClass<CompletePopUpGradeSc>(image);
    ScriptRuntime::RegisterClass<CompletedPopUpScoreSc>(image);
    ScriptRuntime::RegisterClass<PopupCompletedPowerup>(image);
    ScriptRuntime::RegisterClass<FirstToFinish>(image);
}

// The coin store, the upgrade store and their popups.
void RegisterStoreClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<StoreController>(image);
    ScriptRuntime::RegisterClass<OpenStore>(image);
    // This class comes from a header under Game/Map but is registered with the stores. The groups
    // follow use more than folder, so search the whole list for a class before adding a line for
    // it.
    ScriptRuntime::RegisterClass<LockablePowerup>(image);
    ScriptRuntime::RegisterClass<UpgradeBarControl>(image);
    ScriptRuntime::RegisterClass<UpgradePanelControl>(image);
    ScriptRuntime::RegisterClass<UpgradeStoreTutorial>(image);
    ScriptRuntime::RegisterClass<UpgradeStoreTutorialController>(image);
    ScriptRuntime::RegisterClass<UpgradeStoreController>(image);
    ScriptRuntime::RegisterClass<UpgraeStoreInLevel>(image);
    ScriptRuntime::RegisterClass<NewUpgradePopup>(image);
    // The game-service and share buttons are part of this group too, although they are not store
    // classes. FBShareBtn also keeps a static IsSharing flag, which ResetGameStatics clears.
    ScriptRuntime::RegisterClass<ConnectToGameCenterBtn>(image);
    ScriptRuntime::RegisterClass<GoogleAchievementsButton>(image);
    ScriptRuntime::RegisterClass<FBShareBtn>(image);
    ScriptRuntime::RegisterClass<GCShareBtnSc>(image);
}

void RegisterClassroomClasses(ScriptRuntime::Image& image)
{
    // Not the class tested by the guard in RegisterGameImages. That one is ZQUPlayerPrefsWrapperSc
    // in the kit group; this line can change without touching the guard.
    ScriptRuntime::RegisterClass<PlayerPrefsWrapper>(image);
    ScriptRuntime::RegisterClass<SceneBuilderSc>(image);
    ScriptRuntime::RegisterClass<GLDMng>(image);
    ScriptRuntime::RegisterClass<LevelDownloader>(image);
    ScriptRuntime::RegisterClass<LevelDownloaderSettingsSc>(image);
    ScriptRuntime::RegisterClass<LvlxmlTags>(image);
    ScriptRuntime::RegisterClass<WayPoints>(image);
    ScriptRuntime::RegisterClass<ScoreSc>(image);
    ScriptRuntime::RegisterClass<GameController>(image);
    // GameController has three nested types with script names, each described by its own line. A
    // fourth one would need its own line as well, since the owner's registration above does not
    // list them here.
    ScriptRuntime::ClassBuilder<GameController::GameStateEnum>(image).Name("", "GameController/GameStateEnum");
    ScriptRuntime::ClassBuilder<GameController::GameFailType>(image).Name("", "GameController/GameFailType");
    ScriptRuntime::ClassBuilder<GameController::GameModes>(image).Name("", "GameController/GameModes");
    ScriptRuntime::RegisterClass<LevelTimer>(image);
    ScriptRuntime::RegisterClass<Brenvik::Player>(image);
    // Here the script namespace is given apart from the nested name.
    // Brenvik::Player::ePlayerAnimState is split into "Brenvik" and "Player/ePlayerAnimState": the
    // namespace goes in the first argument, and the slash is used only between the outer and the
    // inner type.
    ScriptRuntime::ClassBuilder<Brenvik::Player::ePlayerAnimState>(image).Name("Brenvik", "Player/ePlayerAnimState");
    ScriptRuntime::ClassBuilder<Brenvik::Player::DancesFileNames>(image).Name("Brenvik", "Player/DancesFileNames");
    ScriptRuntime::RegisterClass<Teacher>(image);
    ScriptRuntime::ClassBuilder<Teacher::AbductionStates>(image).Name("", "Teacher/AbductionStates");
    ScriptRuntime::RegisterClass<TeacherAnimationState>(image);
    ScriptRuntime::RegisterClass<TeacherClassTypes>(image);
    ScriptRuntime::RegisterClass<Mate>(image);
    ScriptRuntime::RegisterClass<MateChunksManager>(image);
    ScriptRuntime::RegisterClass<MatesPrefabsSc>(image);
    ScriptRuntime::RegisterClass<AngerMeterFrontSc>(image);
    // In C++ this type is nested in AngerMeterFrontSc, but its script name is plain "AngerState",
    // without the owner and slash used for the other nested types in this group. The two sides
    // differ on purpose of lookup by name: adding the prefix would give the type another script
    // name.
    ScriptRuntime::ClassBuilder<AngerMeterFrontSc::AngerState>(image).Name("", "AngerState");
    ScriptRuntime::RegisterClass<AngerMeterBackSc>(image);
    ScriptRuntime::RegisterClass<MateAnger>(image);
    ScriptRuntime::RegisterClass<ChunkScoreSc>(image);
    ScriptRuntime::RegisterClass<CopyBarToBarSc>(image);
    // ShowGradeSc and the three classes after it have no header of their own name in the include
    // list; they are declared together with other classes.
    ScriptRuntime::RegisterClass<ShowGradeSc>(image);
    ScriptRuntime::RegisterClass<CompleteScoreTextSc>(image);
    ScriptRuntime::RegisterClass<LevelTxtSc>(image);
    ScriptRuntime::RegisterClass<SettingsSc>(image);
    ScriptRuntime::RegisterClass<StopSignRedSc>(image);
    ScriptRuntime::RegisterClass<MateFaceSc>(image);
    ScriptRuntime::RegisterClass<MateSteamSc>(image);
    ScriptRuntime::RegisterClass<Clown>(image);
    ScriptRuntime::RegisterClass<MagicianMateSc>(image);
    ScriptRuntime::RegisterClass<thrownPapaerSc>(image);
    ScriptRuntime::RegisterClass<PowerUpSc>(image);
    ScriptRuntime::RegisterClass<PowerUpManagementSc>(image);
    ScriptRuntime::RegisterClass<PowerUpAndDown>(image);
    ScriptRuntime::RegisterClass<CheaterMateSc>(image);
    ScriptRuntime::RegisterClass<SleepyMateSc>(image);
    ScriptRuntime::RegisterClass<SleepingZZZSc>(image);
    ScriptRuntime::RegisterClass<Alien>(image);
    ScriptRuntime::RegisterClass<DebugWindow>(image);
    ScriptRuntime::RegisterClass<Table>(image);
    ScriptRuntime::RegisterClass<ChairSc>(image);
    ScriptRuntime::RegisterClass<PlayerChair>(image);
    ScriptRuntime::RegisterClass<PlayerTableMarkSc>(image);
    ScriptRuntime::RegisterClass<TouchManagementSc>(image);
    ScriptRuntime::RegisterClass<RscScnAttrSc>(image);
    ScriptRuntime::ClassBuilder<RscScnAttrSc::eStandingTableSide>(image).Name("", "RscScnAttrSc/eStandingTableSide");
    ScriptRuntime::RegisterClass<TeacherViewSc>(image);
    ScriptRuntime::RegisterClass<BeamType>(image);
    ScriptRuntime::RegisterClass<TeacherViewType>(image);
    ScriptRuntime::RegisterClass<ExclamationMarkSc>(image);
    ScriptRuntime::RegisterClass<PrincipalDoorKeeper>(image);
    ScriptRuntime::RegisterClass<PrincipalHandler>(image);
    ScriptRuntime::RegisterClass<PrincipalAnimator>(image);
    // The nested types of PrincipalHandler and PrincipalAnimator follow after both owners. Each
    // string repeats its own owner's name, so the similar inner names PrincipalStates and
    // PrincipalAnimationStates stay under different outer names.
    ScriptRuntime::ClassBuilder<PrincipalHandler::PrincipalStates>(image).Name("", "PrincipalHandler/PrincipalStates");
    ScriptRuntime::ClassBuilder<PrincipalAnimator::PrincipalAnimationStates>(image).Name(
        "", "PrincipalAnimator/PrincipalAnimationStates");
    ScriptRuntime::RegisterClass<PrincipalAudioHandler>(image);
    ScriptRuntime::RegisterClass<DestroyAfterAnimation>(image);
    ScriptRuntime::RegisterClass<ScheduledTeacher>(image);
    ScriptRuntime::RegisterClass<ClassroomTeacher>(image);
    ScriptRuntime::RegisterClass<Classroom1TeacherSc>(image);
    ScriptRuntime::RegisterClass<Classroom2TeacherSc>(image);
    ScriptRuntime::RegisterClass<Classroom3TeacherSc>(image);
    ScriptRuntime::RegisterClass<ReadingTeacherSc>(image);
    ScriptRuntime::RegisterClass<ClipEventRelay>(image);
    ScriptRuntime::RegisterClass<BookSc>(image);
    ScriptRuntime::RegisterClass<thrownPapaerSc>(image);
    ScriptRuntime::RegisterClass<exprSc>(image);
    ScriptRuntime::RegisterClass<ProgressBarFront>(image);
    ScriptRuntime::RegisterClass<ProgressBarFrameSc>(image);
    ScriptRuntime::RegisterClass<ProgressBarFrontShadow>(image);
    ScriptRuntime::ClassBuilder<ProgressBarFront::eClassGrade>(image).Name("", "ProgressBarFront/eClassGrade");
    ScriptRuntime::RegisterClass<TooltipManager>(image);
    ScriptRuntime::ClassBuilder<TooltipManager::TooltipType>(image).Name("", "TooltipManager/TooltipType");
    // TooltipNewController and TooltipController two lines below are separate classes, and the new
    // name does not replace the old one here: both are in the image.
    ScriptRuntime::RegisterClass<TooltipNewController>(image);
    ScriptRuntime::RegisterClass<AngryTooltipController>(image);
    ScriptRuntime::RegisterClass<TooltipController>(image);
    ScriptRuntime::RegisterClass<TooltipsXButton>(image);
    ScriptRuntime::RegisterClass<ScreenShotMovieSc>(image);
    ScriptRuntime::RegisterClass<FeedbackContinueButtonSc>(image);
    ScriptRuntime::RegisterClass<FeedbackButtonSc>(image);
    ScriptRuntime::ClassBuilder<FeedbackButtonSc::eDLLVLFeedback>(image).Name("", "FeedbackButtonSc/eDLLVLFeedback");
    // Qualified because InputManager is declared in the ClassroomTouch namespace, and this
    // function has no using directive for it.
    ScriptRuntime::RegisterClass<ClassroomTouch::InputManager>(image);
}

void RegisterMapClasses(ScriptRuntime::Image& image)
{
    using namespace BrenvikRuvov::Map;
    // Interfaces are built with ClassBuilder and marked with Interface(), which sets them apart
    // from the classes added by RegisterClass. The script namespace is written with a dot where
    // C++ has a double colon: BrenvikRuvov::Map::IMap gets the namespace "BrenvikRuvov.Map" and
    // the name "IMap". Without the Interface() call the type would be described as an ordinary
    // class.
    ScriptRuntime::ClassBuilder<IMap>(image).Name("BrenvikRuvov.Map", "IMap").Interface();
    ScriptRuntime::ClassBuilder<ILevelService>(image).Name("BrenvikRuvov.Map", "ILevelService").Interface();
    ScriptRuntime::ClassBuilder<IGateService>(image).Name("BrenvikRuvov.Map", "IGateService").Interface();
    ScriptRuntime::ClassBuilder<IMapGate>(image).Name("BrenvikRuvov.Map", "IMapGate").Interface();
    ScriptRuntime::ClassBuilder<IMapLevel>(image).Name("BrenvikRuvov.Map", "IMapLevel").Interface();
    ScriptRuntime::ClassBuilder<IPlayerService>(image).Name("BrenvikRuvov.Map", "IPlayerService").Interface();
    ScriptRuntime::ClassBuilder<IMapGateKey>(image).Name("BrenvikRuvov.Map", "IMapGateKey").Interface();
    ScriptRuntime::ClassBuilder<IMapGatePopUp>(image).Name("BrenvikRuvov.Map", "IMapGatePopUp").Interface();
    // With the using directive above, plain Map means the class BrenvikRuvov::Map::Map. The
    // namespace of the same name is not in the way, because it is reachable only through
    // BrenvikRuvov.
    ScriptRuntime::RegisterClass<Map>(image);
    ScriptRuntime::RegisterClass<MapUtils>(image);
    ScriptRuntime::RegisterClass<MapInitializer>(image);
    ScriptRuntime::RegisterClass<MapLevel>(image);
    ScriptRuntime::RegisterClass<MapGate>(image);
    ScriptRuntime::RegisterClass<MapGateService>(image);
    ScriptRuntime::RegisterClass<MapGate1PopUpCommand>(image);
    ScriptRuntime::RegisterClass<MapGateCreditsKey>(image);
    ScriptRuntime::RegisterClass<MapGatePersistencyKey>(image);
    ScriptRuntime::RegisterClass<MapGateConnectToFacebookKey>(image);
    ScriptRuntime::RegisterClass<MapGatePassKey>(image);
    ScriptRuntime::RegisterClass<MapGateAPlusKey>(image);
    ScriptRuntime::RegisterClass<MapGateInviteFbFriend>(image);
    ScriptRuntime::RegisterClass<MapExtensions>(image);
    ScriptRuntime::RegisterClass<StaticGateData>(image);
    ScriptRuntime::ClassBuilder<GateType>(image).Name("", "GateType");
    ScriptRuntime::RegisterClass<CreditBarManager>(image);
    ScriptRuntime::RegisterClass<GateViewController>(image);
    ScriptRuntime::RegisterClass<ClosedGateControls>(image);
    // From here the list leaves the map's own types for a while and takes in screen and classroom
    // behaviours, such as the mute buttons, SmokeSc and PopupDefinition. They are registered in
    // this group and so must not be added to the screens or classroom groups again.
    ScriptRuntime::RegisterClass<UGUIMuteMusicBtn>(image);
    ScriptRuntime::RegisterClass<UGUIMuteSFXBtn>(image);
    ScriptRuntime::RegisterClass<UGUIHowToPlayBtn>(image);
    ScriptRuntime::RegisterClass<UpdateHudText>(image);
    ScriptRuntime::RegisterClass<SortingOrderUtil>(image);
    ScriptRuntime::RegisterClass<ParticlesToForground>(image);
    ScriptRuntime::RegisterClass<PassedText>(image);
    ScriptRuntime::RegisterClass<NewDanceSequence>(image);
    ScriptRuntime::RegisterClass<SmokeSc>(image);
    ScriptRuntime::RegisterClass<TestDraw>(image);
    ScriptRuntime::RegisterClass<PopupDefinition>(image);
    ScriptRuntime::RegisterClass<SocialPopupsController>(image);
    ScriptRuntime::RegisterClass<NeverShowSocialPopupOnClick>(image);
    // The leading double colon looks the name up in the global namespace. The using directive
    // makes the names of BrenvikRuvov::Map visible as well, and a class of the same name in both
    // places would make the plain name ambiguous. Keep the prefix when copying these lines.
    ScriptRuntime::RegisterClass<::YearBookController>(image);
    ScriptRuntime::RegisterClass<::YearBookLoader>(image);
    // The nested PhotoData is added with RegisterClass, so unlike the nested types that go through
    // ClassBuilder its script name is not spelled out at this point.
    ScriptRuntime::RegisterClass<::YearBookLoader::PhotoData>(image);
    ScriptRuntime::RegisterClass<::StudentYB>(image);
    ScriptRuntime::RegisterClass<::YBDataPanelController>(image);
    ScriptRuntime::RegisterClass<::SetYBDataFromToggle>(image);
    ScriptRuntime::RegisterClass<SetToggleOnAwake>(image);
    ScriptRuntime::RegisterClass<ClassroomBoot>(image);
    ScriptRuntime::RegisterClass<YearbookPhoto>(image);
    // The inner name is just Type, which says little by itself. The "YearbookPhoto/" part is what
    // keeps the script name distinct from another nested type called Type.
    ScriptRuntime::ClassBuilder<YearbookPhoto::Type>(image).Name("", "YearbookPhoto/Type");
    ScriptRuntime::RegisterClass<MapYearBookButton>(image);
    ScriptRuntime::RegisterClass<ToStudentsButton>(image);
    ScriptRuntime::RegisterClass<ToTeachersButton>(image);
    ScriptRuntime::RegisterClass<YearBookLevelText>(image);
    ScriptRuntime::RegisterClass<YearBookXButton>(image);
    ScriptRuntime::RegisterClass<YearbookTeacher>(image);
    ScriptRuntime::RegisterClass<::SwipeOnClick>(image);
    ScriptRuntime::RegisterClass<::SortingLayer>(image);
    ScriptRuntime::RegisterClass<::SetMainCameraCanvas>(image);
    // This interface stands with the two decoration services and not with the other interfaces at
    // the top of the function. It still needs the same Interface() mark and the same
    // "BrenvikRuvov.Map" namespace.
    ScriptRuntime::ClassBuilder<IDecorationService>(image).Name("BrenvikRuvov.Map", "IDecorationService").Interface();
    ScriptRuntime::RegisterClass<MapDecorationService>(image);
    ScriptRuntime::RegisterClass<MapFacebookDecorationService>(image);
    // The class registers its own helper types; this call hands it the same image. A helper type
    // added to the service belongs in that function, which keeps this list free of the service's
    // inner types.
    MapFacebookDecorationService::RegisterHelperClasses(image);
    ScriptRuntime::RegisterClass<::MapPlayerViewZoomAnim>(image);
    // Two more interfaces, again with the dotted namespace, placed ahead of the button controller
    // and the view classes that follow.
    ScriptRuntime::ClassBuilder<IMapLevelButtonView>(image).Name("BrenvikRuvov.Map", "IMapLevelButtonView").Interface();
    ScriptRuntime::ClassBuilder<IMapGateView>(image).Name("BrenvikRuvov.Map", "IMapGateView").Interface();
    ScriptRuntime::RegisterClass<MapLevelButtonController>(image);
    ScriptRuntime::RegisterClass<MapLevelItemView>(image);
    ScriptRuntime::RegisterClass<MapEditorInterfaceHelper>(image);
    ScriptRuntime::RegisterClass<MapLevelButtonView>(image);
    ScriptRuntime::RegisterClass<MapLevelScoreView>(image);
    ScriptRuntime::RegisterClass<MapLevelStarsView>(image);
    ScriptRuntime::RegisterClass<MapLevelDecorationView>(image);
    ScriptRuntime::RegisterClass<MapView>(image);
    ScriptRuntime::RegisterClass<MapGateView>(image);
    // MapController is global, as its bare name in ResetGameStatics also shows, while Map and
    // MapGate are named there with the BrenvikRuvov::Map prefix. The prefix needed outside this
    // function can be read from those lines.
    ScriptRuntime::RegisterClass<::MapController>(image);
    ScriptRuntime::RegisterClass<::MapPlayerMark>(image);
    ScriptRuntime::RegisterClass<MapStoreButton>(image);
    ScriptRuntime::RegisterClass<::UIOnClickSoundPlayer>(image);
    ScriptRuntime::RegisterClass<::MapGateEnrollButton>(image);
    ScriptRuntime::RegisterClass<::MapGatePopUp1OpenButton>(image);
    ScriptRuntime::RegisterClass<::MapConnectWithFacebookButton>(image);
    ScriptRuntime::RegisterClass<::CameraGestureMovment>(image);
    ScriptRuntime::RegisterClass<::PinchZoom>(image);
    ScriptRuntime::RegisterClass<::CameraPinchZoom>(image);
    ScriptRuntime::RegisterClass<::MapCameraGestureMovment>(image);
    ScriptRuntime::RegisterClass<::MapCameraStartOnPlayer>(image);
    ScriptRuntime::RegisterClass<::Dragable2D>(image);
    ScriptRuntime::RegisterClass<::MapBackToMapButton>(image);
    ScriptRuntime::RegisterClass<::GatePopUpBuy>(image);
}

// Registers the saved data, event and server connection classes. Some of them bring in their inner
// types through a static function of their own, called straight after the class's line.
void RegisterDataClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<EventManager>(image);
    ScriptRuntime::RegisterClass<Level>(image);
    ScriptRuntime::RegisterClass<LevelWrapper>(image);
    ScriptRuntime::RegisterClass<User>(image);
    // IUser comes after User, whereas most of the map's interfaces precede its classes. It is
    // marked with Interface() all the same, so what makes it an interface is the mark and not its
    // place in the list.
    ScriptRuntime::ClassBuilder<IUser>(image).Name("", "IUser").Interface();
    ScriptRuntime::RegisterClass<UserWrapper>(image);
    ScriptRuntime::RegisterClass<SyncDataObject>(image);
    ScriptRuntime::RegisterClass<ConnectionManager>(image);
    // The reply types are left to ConnectionManager, which gets the image and adds them itself. A
    // new reply type belongs in that function.
    ConnectionManager::RegisterReplyClasses(image);
    ScriptRuntime::RegisterClass<ConnectionManagerTest>(image);
    ScriptRuntime::RegisterClass<PersistenceManager>(image);
    // PersistenceManager also adds its own helper types. One of its nested classes, dbUser, is the
    // exception: it has a separate line at the end of RegisterSocialClasses.
    PersistenceManager::RegisterHelperClasses(image);
    ScriptRuntime::RegisterClass<PersistenceTest>(image);
    // The inner classes are registered one by one under their C++ scope, PersistenceTest::test and
    // PersistenceTest::foo. Their short lower-case names would not be found without the outer
    // class in front.
    ScriptRuntime::RegisterClass<PersistenceTest::test>(image);
    ScriptRuntime::RegisterClass<PersistenceTest::foo>(image);
    ScriptRuntime::RegisterClass<TestResultReporter>(image);
    // PowerUpType is described by hand in the data group, apart from the power-up behaviours,
    // which RegisterClassroomClasses adds.
    ScriptRuntime::ClassBuilder<PowerUpType>(image).Name("", "PowerUpType");
}

void RegisterSocialClasses(ScriptRuntime::Image& image)
{
    using namespace BrenvikSocialServices;
    // The using directive lets names from two scopes be written alike in this function. FB is
    // global, as the bare FB::ResetStatics call in ResetGameStatics shows, while Loom is in
    // BrenvikSocialServices and needs that prefix there. A line copied from here to another
    // function may need its namespace added.
    ScriptRuntime::RegisterClass<FBResult>(image);
    ScriptRuntime::ClassBuilder<HttpMethod>(image).Name("", "HttpMethod");
    ScriptRuntime::RegisterClass<FB>(image);
    ScriptRuntime::RegisterClass<VendorAnswers>(image);
    ScriptRuntime::RegisterClass<Loom>(image);
    ScriptRuntime::RegisterClass<BrenvikSocial>(image);
    // BrenvikSocial, BrenvikFacebook and ZQUFaceBookService each follow the same pattern: the
    // class first, then a static call that adds its helper types to the same image. Keep the pair
    // together, because leaving out the second call would leave those helpers out of this pass.
    BrenvikSocial::RegisterHelperClasses(image);
    ScriptRuntime::RegisterClass<FacebookPermissions>(image);
    ScriptRuntime::RegisterClass<PostDescriptor>(image);
    ScriptRuntime::RegisterClass<FBRequest>(image);
    ScriptRuntime::RegisterClass<Util>(image);
    ScriptRuntime::RegisterClass<BrenvikFacebook>(image);
    BrenvikFacebook::RegisterHelperClasses(image);
    ScriptRuntime::RegisterClass<ZQUFaceBookService>(image);
    ZQUFaceBookService::RegisterHelperClasses(image);
    ScriptRuntime::RegisterClass<Quest>(image);
    ScriptRuntime::RegisterClass<QuestMilestone>(image);
    ScriptRuntime::RegisterClass<QuestsClient>(image);
    ScriptRuntime::RegisterClass<PlayGamesPlatform>(image);
    using namespace BrenvikSocialServices::GameCenter;
    // A using directive takes effect from where it stands to the end of the block.
    // GameCenterManager, which lives in BrenvikSocialServices::GameCenter, can therefore be named
    // without a prefix from this line on, but not by that route in the lines above the directive.
    ScriptRuntime::RegisterClass<GameCenterManager>(image);
    GameCenterManager::RegisterHelperClasses(image);
    ScriptRuntime::RegisterClass<ZQUGameCenterShareBtn>(image);
    ScriptRuntime::RegisterClass<GPlusConnect>(image);
    ScriptRuntime::RegisterClass<GoogleQuestReward>(image);
    ScriptRuntime::RegisterClass<GoogleQuestsButton>(image);
    ScriptRuntime::RegisterClass<GooglePlayEvents>(image);
    // The database types are registered in this function and not with the data classes. They sit
    // after both using directives, so their plain names are looked up through those namespaces
    // too.
    ScriptRuntime::RegisterClass<DataRow>(image);
    ScriptRuntime::RegisterClass<DataTable>(image);
    ScriptRuntime::RegisterClass<SqliteException>(image);
    ScriptRuntime::RegisterClass<SqliteDatabase>(image);
    // The Parse types keep their prefix, since neither directive opens the Parse namespace.
    ScriptRuntime::RegisterClass<Parse::ParseObject>(image);
    ScriptRuntime::RegisterClass<Parse::ParseFieldNameAttribute>(image);
    ScriptRuntime::RegisterClass<Parse::ParseACL>(image);
    // The registered type is the inner Interface, not IBrenvikPersistentObject itself. It goes
    // through RegisterClass, unlike the map's interfaces, which are named and marked on the spot
    // with ClassBuilder.
    ScriptRuntime::RegisterClass<BrenvikSocialServices::IBrenvikPersistentObject::Interface>(image);
    ScriptRuntime::RegisterClass<BrenvikSocialServices::EntityIdAttribute>(image);
    ScriptRuntime::RegisterClass<DatabaseManager>(image);
    ScriptRuntime::RegisterClass<Parse::ParseCloud>(image);
    Parse::ParseCloud::RegisterHelperClasses(image);
    // The full name is used although BrenvikSocialServices is open here. A full name keeps its
    // meaning if a directive is removed or a second class called PromoCodesManager becomes
    // visible.
    ScriptRuntime::RegisterClass<BrenvikSocialServices::PromoCodesManager>(image);
    BrenvikSocialServices::PromoCodesManager::RegisterHelperClasses(image);
    // Described by hand next to the class Zarezuruz. The two names share their beginning, but they
    // are separate types with separate script names.
    ScriptRuntime::ClassBuilder<ZarezuruzPlatform>(image).Name("", "ZarezuruzPlatform");
    ScriptRuntime::RegisterClass<Zarezuruz>(image);
    // The notification type and the four services after it each have a line. The services are
    // registered side by side without a platform check, so the image holds the iOS one and the
    // generic one in the same build.
    ScriptRuntime::RegisterClass<BrenvikSocialServices::BrenvikLocalNotification>(image);
    ScriptRuntime::RegisterClass<BrenvikSocialServices::LocalNotificationService>(image);
    ScriptRuntime::RegisterClass<BrenvikSocialServices::IOSLocalNotificationService>(image);
    ScriptRuntime::RegisterClass<BrenvikSocialServices::GenericLocalNotificationService>(image);
    ScriptRuntime::RegisterClass<BrenvikSocialServices::BrenvikLocalNotificationService>(image);
    // Nested in PersistenceManager, which RegisterDataClasses has already registered by the time
    // this runs, because RegisterGameImages calls the data group before the social group.
    ScriptRuntime::RegisterClass<PersistenceManager::dbUser>(image);
}

// A small group of its own, so the three path classes can be found without searching the classroom
// list. WayPoints, despite its name, is registered with the classroom classes.
void RegisterPathfindingClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<Path>(image);
    ScriptRuntime::RegisterClass<WayPointGraph>(image);
    ScriptRuntime::RegisterClass<PathSeeker>(image);
}

void RegisterMotionClasses(ScriptRuntime::Image& image)
{
    // TweenEase gets its name by hand, while the classes after it use RegisterClass.
    ScriptRuntime::ClassBuilder<TweenEase>(image).Name("", "TweenEase");
    ScriptRuntime::RegisterClass<TweenHandle>(image);
    ScriptRuntime::RegisterClass<Tween>(image);
    ScriptRuntime::RegisterClass<TweenRunner>(image);
    // The player describes itself: its header declares a static DescribeScriptClass that takes a
    // ClassBuilder for the class. What scripts can see of it is set there, and this line only adds
    // it to the image.
    ScriptRuntime::RegisterClass<FrameAnimationPlayer>(image);
}

void RegisterServicesClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<ZOLTWrapper>(image);
    ScriptRuntime::RegisterClass<Loader>(image);
    ScriptRuntime::RegisterClass<MAFileAndLine>(image);
    ScriptRuntime::RegisterClass<MyAnalyticsSc>(image);
    // Of DeltaDNAHelper only this nested type has a line here; the outer class appears in this
    // code through its reset call. The prefix names the namespace DeltaDNA, then the class, then
    // the type.
    ScriptRuntime::RegisterClass<DeltaDNA::DeltaDNAHelper::AFJsonFormat>(image);
    ScriptRuntime::RegisterClass<DeltaDNAOptionsClick>(image);
    ScriptRuntime::RegisterClass<DeltaDNAUIClick>(image);
    ScriptRuntime::RegisterClass<DeltaDNAUIInteraction>(image);
    ScriptRuntime::RegisterClass<DestroyableOnClick>(image);
    ScriptRuntime::RegisterClass<DeltaDNAFacebookGate>(image);
    // AppsFlyerDelivery is registered, while the reset goes to AppsFlyer, a different name. Both
    // are needed, and neither line stands in for the other.
    ScriptRuntime::RegisterClass<AppsFlyerDelivery>(image);
    ScriptRuntime::RegisterClass<FlurryWrapper>(image);
    // FlurryWrapper's three nested types follow their owner. A type added beside them in the class
    // needs its line here too, with "FlurryWrapper/" in front of its name.
    ScriptRuntime::ClassBuilder<FlurryWrapper::Grade>(image).Name("", "FlurryWrapper/Grade");
    ScriptRuntime::ClassBuilder<FlurryWrapper::FailReason>(image).Name("", "FlurryWrapper/FailReason");
    ScriptRuntime::ClassBuilder<FlurryWrapper::EndLevelResult>(image).Name("", "FlurryWrapper/EndLevelResult");
}
// The seasonal map, the level-map scene, the gate popups' small behaviours
// and the map's developer panel.
void RegisterMapSceneToolClasses(ScriptRuntime::Image& image)
{
    // XmasHudButtonController, XmasHudButtonBlink and ToXmasButtonController differ only slightly
    // in name, and each is a separate class with its own registration.
    ScriptRuntime::RegisterClass<XmasHudButtonController>(image);
    ScriptRuntime::RegisterClass<XmasHudButtonBlink>(image);
    ScriptRuntime::RegisterClass<ToXmasButtonController>(image);
    ScriptRuntime::RegisterClass<ToNewMap>(image);
    ScriptRuntime::RegisterClass<XmasButtonView>(image);
    ScriptRuntime::RegisterClass<PinMovementHandler>(image);
    ScriptRuntime::RegisterClass<XmasWonPopup>(image);
    ScriptRuntime::RegisterClass<MainCameraSc>(image);
    ScriptRuntime::RegisterClass<LevelMapLevelButtonSc>(image);
    ScriptRuntime::RegisterClass<LevelsMapSc>(image);
    ScriptRuntime::RegisterClass<MapCreditsBox>(image);
    ScriptRuntime::RegisterClass<MapSc>(image);
    ScriptRuntime::RegisterClass<levelMapMenuButton>(image);
    ScriptRuntime::RegisterClass<mapGoBackButton>(image);
    ScriptRuntime::RegisterClass<AchivedScore>(image);
    ScriptRuntime::RegisterClass<RequiredScore>(image);
    // Takes the LevelNumber inside the GatePopups namespace or class; the prefix is required,
    // since the bare name would not reach into that scope.
    ScriptRuntime::RegisterClass<GatePopups::LevelNumber>(image);
    ScriptRuntime::RegisterClass<Gate1PopUp>(image);
    ScriptRuntime::RegisterClass<Gate1AcheivedPopUp>(image);
    ScriptRuntime::RegisterClass<ToggleAnimatorBool>(image);
    ScriptRuntime::RegisterClass<GCButton>(image);
}

// The developer tools, the show/hide rules and the small scene behaviours.
void RegisterSceneToolClasses(ScriptRuntime::Image& image)
{
    // The debug classes are added without a build condition, so they are part of the image in
    // release builds as well. Whatever keeps a tool from showing has to be decided elsewhere than
    // in its registration.
    ScriptRuntime::RegisterClass<DebugClearPersistence>(image);
    ScriptRuntime::RegisterClass<DebugLoadNExtLevel>(image);
    ScriptRuntime::RegisterClass<DebugAddCoins>(image);
    ScriptRuntime::RegisterClass<DebugAddExcuses>(image);
    ScriptRuntime::RegisterClass<DebugEndLevel>(image);
    ScriptRuntime::RegisterClass<DebugExtraTime>(image);
    ScriptRuntime::RegisterClass<DebugToggleBool>(image);
    ScriptRuntime::RegisterClass<DetectLeaks>(image);
    ScriptRuntime::RegisterClass<ActivateIfDebug>(image);
    ScriptRuntime::RegisterClass<DisableByPlatform>(image);
    ScriptRuntime::RegisterClass<DisableOnExtraLevels>(image);
    ScriptRuntime::RegisterClass<DisableOnTutorial>(image);
    ScriptRuntime::RegisterClass<DisabledOnLevels>(image);
    ScriptRuntime::RegisterClass<PlatformSpecificEnable>(image);
    ScriptRuntime::RegisterClass<DisplayAccordingToInternetConnection>(image);
    ScriptRuntime::RegisterClass<DisableButton>(image);
    ScriptRuntime::RegisterClass<DisableWhenInvisible>(image);
    ScriptRuntime::RegisterClass<BreathingAnim>(image);
    ScriptRuntime::RegisterClass<ChangeSpriteByPlatform>(image);
    ScriptRuntime::RegisterClass<CoinCounter>(image);
    ScriptRuntime::RegisterClass<FailurePopupLevelText>(image);
    ScriptRuntime::RegisterClass<FireworksSc>(image);
    ScriptRuntime::RegisterClass<FlurryAnalyticsAgentUpdateKey>(image);
    // ClickData is nested in ReportUIClick and goes in one line ahead of it. Both lines are
    // needed, because each names one type only.
    ScriptRuntime::RegisterClass<ReportUIClick::ClickData>(image);
    ScriptRuntime::RegisterClass<ReportUIClick>(image);
    ScriptRuntime::RegisterClass<OpenAppStore>(image);
    ScriptRuntime::RegisterClass<OpenEmail>(image);
    ScriptRuntime::RegisterClass<OpenFacebook>(image);
    ScriptRuntime::RegisterClass<ZQUButtonPressedAnimSc>(image);
    // The nested type is described before its owner, which follows on the next line. The long
    // string has to match the outer and inner names exactly, including the "eBtn" spelling.
    ScriptRuntime::ClassBuilder<ZQUNetworkConnectionButtonCheck::eBtnMethodOnNoConnection>(image).Name(
        "", "ZQUNetworkConnectionButtonCheck/eBtnMethodOnNoConnection");
    ScriptRuntime::RegisterClass<ZQUNetworkConnectionButtonCheck>(image);
    ScriptRuntime::RegisterClass<ZQUWLTWFileAndLine>(image);
    ScriptRuntime::RegisterClass<ZQUWriteLineToWebSc>(image);
    ScriptRuntime::RegisterClass<MoreAppsClicked>(image);
    ScriptRuntime::RegisterClass<MovingCameraWithFingerSc>(image);
}
} // namespace

// Can be called more than once. The SDK registration, the callback registration and the final
// reset run on each call, while the game's own classes are registered only if the flag says they
// are not there yet. After it returns, both the image and the statics are ready in the same state
// as on a first call.
void RegisterGameImages()
{
    // Called outside the guard, so whether the SDK's own image has already been built is left to
    // that function and not decided by the game's flag.
    Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage();
    // The statics go back to their first state at each start and stop of the engine.
    DivivUvozev::AddEngineImageReset(&ResetGameStatics);
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (!ScriptRuntime::ClassOf<ZQUPlayerPrefsWrapperSc>()->registered)
    {
        // The flag is read from a class object in the runtime, not from a static variable here. A
        // static would keep saying "done" for the life of the process even if the runtime's state
        // were built again, and the new state would then be left without the game's classes.
        ScriptRuntime::Image& image = GameImage();
        // Goes first. It sets up the class the guard reads and the generic singleton definition.
        // Note that the flag belongs to the very first registrations, so it does not show whether
        // the later groups also finished.
        RegisterKitClasses(image);
        RegisterScreensClasses(image);
        RegisterServicesClasses(image);
        RegisterMapClasses(image);
        RegisterClassroomClasses(image);
        RegisterDataClasses(image);
        RegisterSocialClasses(image);
        RegisterPathfindingClasses(image);
        RegisterMotionClasses(image);
        RegisterStoreClasses(image);
        RegisterMapSceneToolClasses(image);
        // The last group. A new group function has to be called inside this block, or from a
        // function that is, because defining it alone registers nothing.
        RegisterSceneToolClasses(image);
    }
    // Stands outside the guard, so the statics are reset even when the classes were registered
    // before. The call above only hands over a pointer to the function; this one makes the
    // starting state hold as soon as RegisterGameImages returns.
    ResetGameStatics();
}

// C++ initialises a static once per process, so a second engine start in the same process would
// otherwise see values left by the first. A new static that changes at run time must therefore be
// reset here or in its class's ResetStatics. It takes no arguments and returns nothing because its
// address is also handed to the engine as a callback.
void ResetGameStatics()
{
    // The counterpart of RegisterSdkScriptsImage: the SDK's statics are reset by the SDK's own
    // function, before the game's.
    Brenvik::Plugins::ZOLT::ResetSdkScriptsStatics();
    // One call covers the generic singletons through their shared holder, so the list below does
    // not reset singleton instances class by class.
    ZQUSingletonStatics::ResetAll();
    ZOLTWrapper::ResetStatics();
    FlurryWrapper::ResetStatics();
    MyAnalyticsSc::ResetStatics();
    IntroController::ResetStatics();
    // WebViewService has a reset but no registration line in the groups above, and many registered
    // classes have no reset. The two lists serve different needs: one is about types known to
    // scripts, the other about state that outlives a run.
    WebViewService::ResetStatics();
    // Some classes have a single static set here directly instead of a ResetStatics function. The
    // value written must equal the starting value at the definition; if that one changes, change
    // this one too, or the first run and later runs will begin differently.
    OnBonusState::RewardOrigin = OnBonusState::RewardType::Excuse;
    FBShareBtn::IsSharing = false;
    DeltaDNA::DeltaDNAHelper::ResetStatics();
    AppsFlyer::ResetStatics();
    GameController::ResetStatics();
    Table::ResetStatics();
    ChairSc::ResetStatics();
    Mate::ResetStatics();
    TeacherViewSc::ResetStatics();
    // Set to null so that no text object from the previous run stays referenced from a static.
    TeacherViewType::nullProbabilityString = nullptr;
    PowerUpSc::ResetStatics();
    Clown::ResetStatics();
    // A flag that stayed true from an earlier run would make a fresh run look as if the case had
    // already happened.
    PowerUpManagementSc::unexpectedCaseHappened = false;
    DebugWindow::ResetStatics();
    Brenvik::Player::_myTableLocation = 0;
    // Tweens share static state, so they need a reset. FrameAnimationPlayer, registered in the
    // same group, has none here: its header declares only per-object fields, which start fresh
    // with each new object.
    TweenRunner::ResetStatics();
    MateSteamSc::ResetStatics();
    // Upper-case like a constant, but a variable that can be assigned, as here. The default is
    // read from kDefaultTimeUntilDisabled, so the number is kept in one place; the smoke time on
    // the next line works the same way.
    VideoTimer::TIME_UNTIL_DISABLED = VideoTimer::kDefaultTimeUntilDisabled;
    SmokeSc::s_smokeTime = SmokeSc::kDefaultSmokeTime;
    // Goes through the setter and not a direct assignment, so anything the setter does along with
    // storing the level also happens on a reset.
    Brenvik::Ruvov::Debug::set_LogLevel(Brenvik::Ruvov::Debug::LOG);
    // After a reset the flag is false even if it was true in the last run, so code that relies on
    // it has to set it again after each start.
    ZQUAdsManagerSc::_noAds = false;
    // Assigning an empty pair of braces replaces the event with a default-constructed one. What
    // was attached to it in the last run is dropped, so it cannot refer to objects of that run.
    ZQUSessionMng::sessionEndedEvent = {};
    UGUIController::originalAspect = 0;
    // The pointer is cleared along with the stored aspect above, so neither carries a screen
    // object or size over from the last run.
    UGUIController::guiBlock = nullptr;
    ZQULocalConfig::ResetStatics();
    ZQUNetworkCheck::ResetStatics();
    ZQUOverLayMsg::showed = false;
    ZQUSoundSourceSc::ResetStatics();
    // The status starts from OFF instead of the last result, so a connection seen in an earlier
    // run is not taken as present in the next.
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    EventManager::ResetStatics();
    // The three parts are the outer namespace, the inner namespace Map and the class Map. This
    // function has no using directive, so the full path is needed here, while RegisterMapClasses
    // can say just Map.
    BrenvikRuvov::Map::Map::ResetStatics();
    // A per-process flag; without this line a popup opened in one run would still count as opened
    // in the next.
    BrenvikRuvov::Map::MapGate::_alreadyOpenedOpenPopUp = false;
    BrenvikRuvov::Map::MapGatePersistencyKey::lastKeyChecked = nullptr;
    StaticGateData::ResetStatics();
    // LastNewLevel is set here and the class's other statics by the call below. Both lines are
    // needed unless ResetStatics is seen to cover this field too.
    YearBookController::LastNewLevel = 0;
    YearBookController::ResetStatics();
    BrenvikRuvov::Map::MapFacebookDecorationService::ResetStatics();
    // If the engine stops in the middle of the animation, the flag may still be true. Cleared
    // here, it cannot make the next run believe that an animation is in progress.
    MapPlayerViewZoomAnim::isAnimating = false;
    MapController::ResetStatics();
    // Starts at 1, not at 0 like the counters in this list, so it must not be folded into a
    // general zeroing of the fields.
    PinchZoom::zoomLevel = 1.0f;
    UpgradeStoreController::ResetStatics();
    DebugModeButton::ResetStatics();
    // This class names its function Reset and not ResetStatics, as do two others further down. A
    // search for ResetStatics alone will not find them.
    VendorAnswers::Reset();
    FB::ResetStatics();
    ParseCloudStandIn::Reset();
    // The social services are written with their namespaces in this function. FB above has none,
    // because it is declared globally.
    BrenvikSocialServices::Loom::ResetStatics();
    BrenvikSocialServices::BrenvikSocial::ResetStatics();
    BrenvikSocialServices::BrenvikFacebook::ResetStatics();
    ZQUFaceBookService::ResetStatics();
    QuestsStandIn::Reset();
    BrenvikSocialServices::GameCenter::GameCenterManager::ResetStatics();
    AchievementsManager::ResetStatics();
    // DatabaseManager is reset after PersistenceManager's users of static state above have no line
    // of their own here; its statics are cleared by its own function.
    DatabaseManager::ResetStatics();
    StoreController::ResetStatics();
    UpgradeStoreController::ResetStatics();
    UpgradeStoreTutorial::ResetStatics();
    NewUpgradePopup::ResetStatics();
    PinMovementHandler::ResetStatics();
    ZQUButtonPressedAnimSc::ResetStatics();
    ZQUWriteLineToWebSc::ResetStatics();
    // NewContinueButton, ContinueButton and UseExcuseButton each keep their own statics, so the
    // similar names call for three separate calls.
    NewContinueButton::ResetStatics();
    ContinueButton::ResetStatics();
    UseExcuseButton::ResetStatics();
    CompletedPopUp::ResetStatics();
    // The last reset. A call added after it also runs on both paths, the direct call in
    // RegisterGameImages and the engine's callback, so it must not depend on a scene being loaded.
    CompletePopUp::ResetStatics();
}
