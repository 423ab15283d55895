/*
 * Feeds one running hash, passed by reference from helper to helper, and returns its value. The
 * scene's name and frame count go in first, then world objects, saves, multipliers, customers and
 * the random generator. Two hashes compare meaningfully only if both runs fed the same fields in
 * this same order, so adding, dropping or moving a field parts new hashes from stored ones.
 */
#include "StateHash.h"

#include "Hash64.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"

#include <engine/content/Json.h>
#include <engine/content/SceneManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Time.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

namespace App {

namespace {

bool OnCanvas(const Engine::GameObject& object) {
    // Either test is enough: an object under a canvas is left out even when it has no
    // RectTransform of its own.
    return object.GetComponent<Engine::RectTransform>() || object.GetComponentInParent<Engine::Canvas>();
}

void HashObjects(Hash64& hash) {
    for (const Engine::GameObject* object : Engine::Runtime::Objects()) {
        // Objects queued for destruction are still listed here, so they are skipped by hand.
        if (object->IsDestroyQueued() || OnCanvas(*object)) continue;
        const glm::vec3 p = object->transform().Position();
        hash.Text(object->Name()).Bool(object->ActiveSelf()).Millis(p.x).Millis(p.y).Millis(p.z);
    }
}

void HashSaves(Hash64& hash) {
    Engine::OrderedJson json;
    // A save that cannot be resolved leaves its key out, so a scene without a level still hashes.
    if (const auto* game = Engine::SceneManager::ProjectContainer().TryResolve<Model::Data::GameSaveData>())
        json["game"] = *game;
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    if (const auto* save = level ? level->TryResolve<Model::Data::LevelSaveData>() : nullptr)
        json["level"] = *save;
    hash.Text(json.dump());
}

void HashMultipliers(Hash64& hash) {
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    const auto* m = level ? level->TryResolve<Model::Mechanics::Boosters::ValuesMultiplier>() : nullptr;
    // The presence flag goes in before the early return, so a missing multiplier set still leaves
    // its mark on the hash.
    hash.Bool(m != nullptr);
    if (!m) return;
    hash.FloatBits(m->customerWaitingTimeMultiplier())
        .FloatBits(m->customerMovementSpeedMultiplier())
        .FloatBits(m->customerInteractionSpeedMultiplier())
        .FloatBits(m->customerSpawnTimeMultiplier())
        .FloatBits(m->currencyIncomeMultiplier());
}

void HashCustomers(Hash64& hash) {
    for (Model::Actors::Customer* c : Engine::Runtime::FindObjectsOfType<Model::Actors::Customer>(true)) {
        // Not its creation index: that counts on across runs in one process.
        hash.I64(static_cast<int32_t>(c->CurrentState()))
            .I64(static_cast<int32_t>(c->CustomerType()))
            .I64(static_cast<int32_t>(c->CustomerSex()))
            .I64(static_cast<int32_t>(c->NeedType()))
            .Bool(c->CanBeSelected())
            .FloatBits(c->WaitingTimer().Value())
            .FloatBits(c->InteractingTimer().Value());
    }
}

} // namespace

uint64_t StateHash() {
    Hash64 hash;
    hash.Text(Engine::SceneManager::GetActiveScene().Name()).I64(Engine::Time::FrameCount());
    HashObjects(hash);
    HashSaves(hash);
    HashMultipliers(hash);
    HashCustomers(hash);
    const Engine::Random::GeneratorState random = Engine::Random::GetState();
    // The generator's state goes in too, so games that look alike but would draw different numbers
    // next are told apart.
    hash.U64(random.state).U64(random.increment);
    return hash.Value();
}

} // namespace App
