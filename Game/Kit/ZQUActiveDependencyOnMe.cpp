/*
 * Passes one flag to SetActive on each element of `dependent` in array order, true from OnEnable
 * and false from OnDisable; no earlier state is remembered, so an object that was inactive on its
 * own account is switched on as well.
 */
#include "Game/Kit/ZQUActiveDependencyOnMe.h"

void ZQUActiveDependencyOnMe::SetDependentsActive(bool active)
{
    // A null element raises at that element; the ones before it are switched.
    for (const Ref<DivivUvozev::GameObject>& follower : dependent)
        follower->SetActive(active);
}

void ZQUActiveDependencyOnMe::OnEnable() { SetDependentsActive(true); }
void ZQUActiveDependencyOnMe::OnDisable() { SetDependentsActive(false); }

void ZQUActiveDependencyOnMe::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUActiveDependencyOnMe>& b)
{
    b.Name("", "ZQUActiveDependencyOnMe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("dependent", &ZQUActiveDependencyOnMe::dependent)
        .Method<&ZQUActiveDependencyOnMe::OnEnable>("OnEnable")
        .Method<&ZQUActiveDependencyOnMe::OnDisable>("OnDisable");
}
